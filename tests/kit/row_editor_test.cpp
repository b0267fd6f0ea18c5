#include "kit/row_frame.h"
#include "kit/row_grid.h"

#include "dbf/table.h"
#include "form_driver.h"
#include "kit/checked_boxes.h"
#include "kit/field_binder.h"
#include "kit/form.h"
#include "kit/number_edit.h"
#include "scripted_prompts.h"
#include "temp_program_folder.h"

#include <QApplication>
#include <QCheckBox>
#include "kit/date_box.h"
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::child;
using testing_support::focusOn;
using testing_support::ScriptedPrompts;

namespace {

const QString year = QStringLiteral("2007");
const QString code = QStringLiteral("05bXWcp00001");

// A row editor over `accident`-like rows of two passports, on a form.
class RowEditor : public testing::Test {
protected:
    void SetUp() override
    {
        table = dbf::Table::create(dir.file(QStringLiteral("dbf/rows.dbf")), {{QStringLiteral("year"), 'C', 4},
                                                                              {QStringLiteral("cod"), 'C', 12},
                                                                              {QStringLiteral("date"), 'D'},
                                                                              {QStringLiteral("dose"), 'N', 8, 2},
                                                                              {QStringLiteral("extract"), 'M'}});
        table.openIndex(dir.file(QStringLiteral("dbf/rows.idx")), QStringLiteral("year+cod"));
    }

    void addRows(const QStringList& extracts, const QString& cod = code)
    {
        for (const QString& e : extracts)
            table.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("extract"), e}});
    }

    void open(bool editable = true)
    {
        form = std::make_unique<kit::Form>(kit::Form::Closable::Yes);
        auto* layout = new QHBoxLayout(form.get());
        grid = new kit::RowGrid(table,
                                {{QStringLiteral("date"), QStringLiteral("Дата")},
                                 {QStringLiteral("dose"), QStringLiteral("Доза")},
                                 {QStringLiteral("extract"), QStringLiteral("Описание")}},
                                {QStringLiteral("year"), QStringLiteral("cod")}, {year, code}, form.get());
        frame = new kit::RowFrame(*form, form.get());
        frame->setGrid(grid);
        layout->addWidget(grid);
        layout->addWidget(frame);
        grid->setEditable(editable);
        frame->setEditable(editable);
        form->show();
    }

    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < grid->rows().rowCount(); ++r)
            out << grid->rows().data(grid->rows().index(r, 2)).toString();
        return out;
    }

    void choose(int row) { grid->selectionModel()->setCurrentIndex(grid->rows().index(row, 1), QItemSelectionModel::ClearAndSelect); }
    QPushButton* button(const char* name) const { return child<QPushButton>(form.get(), QString::fromLatin1(name)); }

    testing_support::TempProgramFolder dir;
    dbf::Table table;
    std::unique_ptr<kit::Form> form;
    kit::RowGrid* grid = nullptr;
    kit::RowFrame* frame = nullptr;
};

TEST_F(RowEditor, AddedRowCarriesThePassportAndTakesTheCursorInItsFirstColumn)
{
    addRows({QStringLiteral("первая")});
    addRows({QStringLiteral("чужая")}, QStringLiteral("05bXWcp00002"));
    open();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("первая")});
    button("add")->click();
    ASSERT_EQ(grid->rows().rowCount(), 2);
    EXPECT_EQ(grid->currentIndex(), grid->rows().index(1, 0));
    EXPECT_EQ(table.trimmedText(u"year"), year);
    EXPECT_EQ(table.trimmedText(u"cod"), code);
    EXPECT_EQ(grid->rows().recnoAt(1), table.recno()) << "rows of a passport stand in the order they were entered";
    EXPECT_TRUE(button("delete")->isEnabled());
}

TEST_F(RowEditor, DeletionAsksAndThenStandsOnTheNextRowOrTheLast)
{
    struct Case {
        const char* what;
        int row;
        bool yes;
        QStringList left;
        int current; // -1: none
    };
    const QString a = QStringLiteral("а"), b = QStringLiteral("б"), c = QStringLiteral("в");
    const Case cases[] = {
        {"a middle row", 1, true, {a, c}, 1},
        {"the last row", 2, true, {a, b}, 1},
        {"answered no", 1, false, {a, b, c}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        addRows({a, b, c});
        open();
        choose(k.row);
        ScriptedPrompts prompts;
        prompts.answer(k.yes);
        button("delete")->click();
        EXPECT_EQ(prompts.shown().at(0).lines, QStringList{QStringLiteral("Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")});
        EXPECT_EQ(shown(), k.left);
        EXPECT_EQ(grid->currentIndex(), grid->rows().index(k.current, 0)) << "the cursor goes back to the first column";
        EXPECT_EQ(table.recno(), grid->rows().recnoAt(k.current));
    }
}

TEST_F(RowEditor, DeletingTheOnlyRowLeavesAnEmptyGridAndDeleteDisabled)
{
    addRows({QStringLiteral("одна")});
    open();
    ScriptedPrompts prompts;
    prompts.answer(true);
    button("delete")->click();
    EXPECT_EQ(grid->rows().rowCount(), 0);
    EXPECT_FALSE(button("delete")->isEnabled());
    EXPECT_TRUE(button("add")->isEnabled());
}

TEST_F(RowEditor, ReadOnlyHidesTheFrameAndLocksEveryCell)
{
    addRows({QStringLiteral("одна")});
    open(false);
    EXPECT_TRUE(frame->isHidden());
    for (int c = 0; c < 3; ++c)
        EXPECT_FALSE(grid->rows().flags(grid->rows().index(0, c)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    frame->setGrid(nullptr);
    frame->setGrid(grid);
    EXPECT_TRUE(frame->isHidden()) << "choosing a page does not bring the frame back";
}

TEST_F(RowEditor, DateMemoAndNumberCells)
{
    addRows({QStringLiteral("строка 1\r\nстрока 2")});
    table.setValue(u"date", QDate(2007, 3, 5));
    open();
    kit::TableModel& rows = grid->rows();
    EXPECT_EQ(rows.data(rows.index(0, 0)).toString(), QStringLiteral("05.03.2007"));
    EXPECT_EQ(rows.data(rows.index(0, 1)).toString(), QString()) << "a zero shows nothing";

    // The date cell takes a blank date.
    focusOn(grid);
    grid->setCurrentIndex(rows.index(0, 0));
    grid->edit(rows.index(0, 0));
    auto* date = grid->findChild<kit::DateBox*>();
    ASSERT_TRUE(date);
    focusOn(date);
    EXPECT_EQ(date->date(), QDate(2007, 3, 5));
    date->setDate(QDate());
    kit::FieldBinder::commitFocusedEditor();
    EXPECT_TRUE(table.date(u"date").isNull());

    // A memo opened and left as it was is not written; a typed line takes the memo's CR LF.
    focusOn(grid);
    grid->setCurrentIndex(rows.index(0, 2));
    grid->edit(rows.index(0, 2));
    auto* memo = grid->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(memo);
    focusOn(memo);
    EXPECT_GT(memo->height(), grid->rowHeight(0) / 2);
    kit::FieldBinder::commitFocusedEditor();
    EXPECT_EQ(table.text(u"extract"), QStringLiteral("строка 1\r\nстрока 2"));
    // The commit closed the cell: open it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->edit(rows.index(0, 2));
    memo = grid->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(memo);
    focusOn(memo);
    memo->setPlainText(QStringLiteral("строка 1\nстрока 2\nстрока 3"));
    kit::FieldBinder::commitFocusedEditor();
    EXPECT_EQ(table.text(u"extract"), QStringLiteral("строка 1\r\nстрока 2\r\nстрока 3"));
}

TEST(CheckedBoxes, TheFocusGoesToTheBoxTheCheckNamesUntilItPasses)
{
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QHBoxLayout(&form);
    QList<kit::NumberEdit*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes << new kit::NumberEdit(5, 0, &form);
        layout->addWidget(boxes.last());
    }
    QStringList checked;
    kit::CheckedBoxes checks([&](QWidget* left) -> QWidget* {
        checked << QString::number(boxes.indexOf(static_cast<kit::NumberEdit*>(left)));
        for (kit::NumberEdit* b : boxes)
            if (b->value() < 0)
                return b;
        return nullptr;
    });
    for (kit::NumberEdit* b : boxes)
        checks.add(b);
    form.show();
    boxes[2]->setValue(-1); // came with the data
    focusOn(boxes[0]);
    focusOn(boxes[1]);
    EXPECT_EQ(QApplication::focusWidget(), boxes[2]) << "not trapped in the box being left";
    EXPECT_FALSE(checks.checkFocused());
    boxes[2]->setValue(4);
    EXPECT_TRUE(checks.checkFocused());
    focusOn(boxes[0]);
    EXPECT_EQ(QApplication::focusWidget(), boxes[0]);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")}));
}

TEST(FieldBinderCheck, ARefusedValueIsNotWrittenAndTheBoxShowsTheRowAgain)
{
    testing_support::TempProgramFolder dir;
    dbf::Table table = dbf::Table::create(dir.file(QStringLiteral("dbf/c.dbf")), {{QStringLiteral("flag"), 'L'}});
    table.append({{QStringLiteral("flag"), true}});
    kit::FieldBinder binder(table);
    QCheckBox box;
    binder.bind(&box, QStringLiteral("flag"));
    bool allow = false;
    binder.setCheck(&box, [&](const QVariant& v) { return v.toBool() || allow; });
    box.click();
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(table.logical(u"flag"));
    allow = true;
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_FALSE(table.logical(u"flag"));
}

} // namespace
