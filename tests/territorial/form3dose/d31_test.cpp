#include "form3_folder.h"

#include "dbf/table.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/cell_grid_model.h"
#include "territorial/form3dose/d31.h"
#include "territorial/form3dose/edt_brft.h"
#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/mdos_att.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSet>
#include <QTest>

#include <functional>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

// The editor on the passport's calculated (or measured) pair, as the hub leaves it.
class D31 : public Form3Folder {
protected:
    void open(bool calculated = true)
    {
        const QString typ = calculated ? s("1") : s("2");
        tables = std::make_unique<Form3Tables>(state, dbf());
        tables->seek(tables->wrk1, typ);
        tables->seek(tables->wrk2, typ);
        form = std::make_unique<D31Form>(*tables, state, calculated, s("heading"), *reports);
        form->warn = [this] { ++warnings; };
        form->show();
    }
    void pair(const QVariantMap& counts, const QVariantMap& doses, const QString& typ = s("1"))
    {
        add(s("dos3_1"), typ, counts);
        add(s("dos3_2"), typ, doses);
    }
    // Types a value into the cell of a row (1-18) and grid column of a page.
    void type(int page, int row, int column, double value)
    {
        QAbstractItemModel* model = form->grid(page)->model();
        EXPECT_TRUE(model->setData(model->index(row - 1, column), value, Qt::EditRole));
    }
    double count(const char* field) const { return tables->wrk1.number(s(field)); }
    double dose(const char* field) const { return tables->wrk2.number(s(field)); }
    void clickMeans()
    {
        QTest::mouseClick(form->grid(3)->viewport(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Form3Tables> tables;
    std::unique_ptr<D31Form> form;
    int warnings = 0;
};

TEST_F(D31, CellsShowTheirRecordAndHiddenCellsTakeNothing)
{
    pair({{s("pp0111"), 5.0}, {s("pp1511"), 7.0}}, {{s("dd0111"), 0.0125}});
    open();
    const QAbstractItemModel* counts = form->grid(1)->model();
    EXPECT_EQ(counts->index(0, 2).data().toString(), s("5"));
    EXPECT_EQ(counts->index(0, 3).data().toString(), QString()) << "zero shows empty";
    EXPECT_EQ(counts->index(14, 2).data().toString(), QString()) << "row 15, code 11 is hidden";
    EXPECT_EQ(counts->flags(counts->index(14, 2)), Qt::NoItemFlags);
    EXPECT_TRUE(counts->flags(counts->index(14, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(counts->flags(counts->index(17, 2)) & Qt::ItemIsEditable) << "row 18";
    EXPECT_EQ(form->grid(2)->model()->index(0, 2).data().toString(), s("0.0125"));
    EXPECT_FALSE(form->grid(2)->model()->flags(form->grid(2)->model()->index(0, 10)) & Qt::ItemIsEditable) << "code 7";
    EXPECT_EQ(counts->index(9, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("ЖКТ - желудочно-кишечный тракт"));
    EXPECT_EQ(counts->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Р С\n7"));
    EXPECT_EQ(counts->headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Колич. исслед., ед.\n11"));
}

TEST_F(D31, TotalsFollowTheChangesOfPageTheTotalButtonAndTheExit)
{
    pair({}, {});
    open();
    type(1, 1, 2, 40);  // pp0111
    type(1, 2, 2, 10);  // prophylactic part
    type(1, 1, 10, 3);  // examinations
    EXPECT_EQ(count("pp1811"), 0) << "not before the page is left";
    form->pages()->setCurrentIndex(1);
    EXPECT_EQ(count("pp1811"), 40);
    EXPECT_EQ(count("pp188"), 3);
    EXPECT_EQ(count("pp027"), 10);
    type(2, 1, 2, 0.08); // dd0111
    child<QPushButton>(form.get(), s("total2"))->click();
    EXPECT_EQ(dose("dd1811"), 0.08);
    EXPECT_DOUBLE_EQ(dose("dd1911"), 2);
    type(2, 3, 5, 0.5); // dd0322
    ScriptedPrompts prompts;
    testing_support::pressKey(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "Escape does nothing";
    child<QPushButton>(form.get(), s("exit"))->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(dose("dd187"), 0.58);
}

TEST_F(D31, AValueBeingTypedIsKeptWhenThePageChanges)
{
    pair({}, {});
    open();
    form->activateWindow();
    QTableView* grid = form->grid(1);
    const QModelIndex cell = grid->model()->index(0, 2);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    testing_support::focusOn(editor);
    testing_support::typeText(editor, s("25"));
    form->pages()->setCurrentIndex(1);
    EXPECT_EQ(count("pp0111"), 25);
    EXPECT_EQ(count("pp1811"), 25);
}

// The "Всего:" buttons of row 18 stand over their caption cells and are read
// out by a screen reader: they are in the form's accessible tree.
TEST_F(D31, TheTotalButtonsStandOnRowEighteenAndAreReadOut)
{
    pair({}, {});
    open();
    QSet<QObject*> reached;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || !node->isValid())
            return;
        if (node->object())
            reached.insert(node->object());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        form->pages()->setCurrentIndex(page - 1);
        auto* total = child<QPushButton>(form.get(), QStringLiteral("total%1").arg(page));
        reached.clear();
        walk(QAccessible::queryAccessibleInterface(form.get()));
        EXPECT_TRUE(reached.contains(total));
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(total);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Всего:"));
        QTableView* grid = form->grid(page);
        const QRect cell = grid->visualRect(grid->model()->index(Form3Cells::totalRow - 1, 0));
        EXPECT_EQ(QRect(total->mapToGlobal(QPoint()), total->size()),
                  QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
        EXPECT_TRUE(total->isVisible());
    }
}

TEST_F(D31, AnArchivedPassportIsShownAsStored)
{
    work(true);
    pair({{s("pp0111"), 40.0}, {s("pp1811"), 1.0}}, {{s("dd0111"), 0.2}, {s("dd1811"), 0.2}});
    setReference({{s("sd_0111"), 0.1}});
    open();
    EXPECT_FALSE(form->grid(1)->model()->flags(form->grid(1)->model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(form->findChild<QPushButton*>(s("total1")), nullptr);
    form->pages()->setCurrentIndex(1);
    EXPECT_FALSE(child<QPushButton>(form.get(), s("cordos"))->isVisible());
    form->pages()->setCurrentIndex(2);
    clickMeans();
    EXPECT_EQ(form->means().colour(1, 1), MeanTexts::red()) << "5.00 against 0.1";
    EXPECT_EQ(warnings, 0);
    child<QPushButton>(form.get(), s("exit"))->click();
    EXPECT_EQ(count("pp1811"), 1) << "no total recomputed";
}

TEST_F(D31, MeansComeWithThePageAndTheCheckWithAClick)
{
    // Row 18 follows the counts as page 1 is left; its doses stay as stored.
    pair({{s("pp053"), 12.0}, {s("pp0111"), 1000.0}}, {{s("dd0112"), 0.04}, {s("dd0111"), 0.3}, {s("dd1811"), 0.3}});
    setReference({{s("sd_0111"), 0.1}});
    open();
    EXPECT_EQ(form->means().text(1, 1), QString()) << "blank before the page is reached";
    EXPECT_FALSE(child<QPushButton>(form.get(), s("printMeans"))->isVisible());
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(form->page_n(), 3);
    EXPECT_TRUE(child<QPushButton>(form.get(), s("printMeans"))->isVisible());
    EXPECT_EQ(form->means().text(1, 1), s("    0.30")) << "without boxes or colours";
    EXPECT_FALSE(form->means().colour(1, 1).isValid());

    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    clickMeans();
    const QString lead = QStringLiteral("Несоответствие данных в ячейках:");
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{lead, QStringLiteral("   ( 01, 4) - 0 -процедуры;"), QStringLiteral("   ( 01, 4)- 0.0 -дозы.")},
                                  {lead, QStringLiteral("   ( 05, 7) - 12 -процедуры;"), QStringLiteral("   ( 05, 7)- 0 -дозы.")},
                                  {lead, QStringLiteral("   ( 18, 7) - 12 -процедуры;"), QStringLiteral("   ( 18, 7)- 0 -дозы.")}}));
    EXPECT_EQ(form->means().text(5, 5), s("    0.00"));
    EXPECT_EQ(form->means().colour(1, 1), MeanTexts::red()) << "exactly three times the reference";
    EXPECT_EQ(form->grid(3)->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), MeanTexts::red());
    EXPECT_TRUE(form->locdos());
    EXPECT_EQ(warnings, 1);

    form->pages()->setCurrentIndex(0);
    form->pages()->setCurrentIndex(2);
    EXPECT_FALSE(form->means().colour(1, 1).isValid()) << "the page comes back uncoloured";
}

TEST_F(D31, TheMeansPrintCarriesTheFormsMeans)
{
    pair({{s("pp0111"), 4.0}, {s("pp1811"), 4.0}}, {{s("dd0111"), 0.01}, {s("dd1811"), 0.01}});
    open();
    form->pages()->setCurrentIndex(2);
    child<QPushButton>(form.get(), s("printMeans"))->click();
    const QList<QVariantMap> r = rows(s("dos3_r2"));
    ASSERT_EQ(r.size(), 18);
    EXPECT_EQ(r.at(0).value(s("dd_01")).toDouble(), 2.5);
    EXPECT_EQ(r.at(17).value(s("ftxt")).toString().trimmed(), QStringLiteral("Средние по столбцу"));
    EXPECT_EQ(r.at(17).value(s("dd_01")).toDouble(), 2.5);
    EXPECT_EQ(r.at(8).value(s("ftxt")).toString().trimmed(), QStringLiteral("Органов пищеварения"));
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(D31, CorrectionOfCalculatedDosesOnly)
{
    struct Case {
        const char* name;
        bool calculated;
        bool reference;
    };
    for (const Case& c : {Case{"calculated", true, true}, Case{"no reference", true, false}, Case{"measured", false, true}}) {
        SCOPED_TRACE(c.name);
        work();
        pair({{s("pp0111"), 100.0}}, {{s("dd0111"), 0.7}, {s("dd017"), 0.7}}, c.calculated ? s("1") : s("2"));
        if (c.reference)
            setReference({{s("sd_0111"), 0.5}});
        open(c.calculated);
        form->pages()->setCurrentIndex(1);
        auto* button = child<QPushButton>(form.get(), s("cordos"));
        EXPECT_EQ(button->isVisible(), c.calculated);
        if (!c.calculated)
            continue;
        ScriptedPrompts prompts;
        if (c.reference)
            prompts.answer(true);
        else
            prompts.acknowledge();
        button->click();
        EXPECT_DOUBLE_EQ(dose("dd0111"), c.reference ? 0.05 : 0.7);
        EXPECT_EQ(dose("dd017"), 0.7) << "the row sum waits for the totals";
        if (!c.reference) {
            EXPECT_EQ(prompts.messages().value(0),
                      (QStringList{QStringLiteral("В таблице s_dos нет справочных доз."), QStringLiteral("Коррекция доз не проведена.")}));
        }
        form->pages()->setCurrentIndex(2);
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(D31, WithoutTheReferenceTableNothingIsMarkedOrCorrected)
{
    pair({{s("pp0111"), 100.0}}, {{s("dd0111"), 0.7}});
    dbf::Table::remove(path(s("s_dos")));
    open();
    form->pages()->setCurrentIndex(1);
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(form.get(), s("cordos"))->click();
    EXPECT_EQ(prompts.messages().value(0).value(0), QStringLiteral("В таблице s_dos нет справочных доз."));
    EXPECT_EQ(dose("dd0111"), 0.7);
    form->pages()->setCurrentIndex(2);
    clickMeans();
    EXPECT_EQ(form->means().text(1, 1), s("    7.00"));
    EXPECT_FALSE(form->means().colour(1, 1).isValid());
    EXPECT_EQ(warnings, 0);
}

// Every input and grid of the forms has a name a screen reader can say.
TEST_F(D31, TheFormsNameTheirInputs)
{
    pair({}, {});
    open();
    EdtBrftForm hub(state, dbf(), *reports, form3Forms(*reports));
    MdosAttForm warning;
    for (const QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&hub), static_cast<QWidget*>(&warning)}) {
        QStringList unnamed;
        for (const QWidget* input : w->findChildren<QWidget*>())
            if ((qobject_cast<const QLineEdit*>(input) || qobject_cast<const QTableView*>(input))
                && input->accessibleName().trimmed().isEmpty())
                unnamed << input->objectName();
        EXPECT_TRUE(unnamed.isEmpty()) << w->windowTitle().toStdString() << ": " << unnamed.join(u' ').toStdString();
    }
}

TEST(MeanDoseWarning, SaysItsThreeLinesAndClosesEveryWay)
{
    for (int way = 0; way < 2; ++way) {
        MdosAttForm form;
        form.show();
        QStringList lines;
        for (const QLabel* label : form.findChildren<QLabel*>())
            lines << label->text();
        EXPECT_EQ(lines, (QStringList{QStringLiteral("Внимание!"),
                                      QStringLiteral("Выделенные красным цветом величины средних доз  завышены!"),
                                      QStringLiteral("Проверьте исходные данные.")}));
        if (way == 0)
            testing_support::pressKey(&form, Qt::Key_Escape);
        else
            child<QPushButton>(&form, s("exit"))->click();
        EXPECT_FALSE(form.isVisible());
    }
}

} // namespace
} // namespace territorial::test
