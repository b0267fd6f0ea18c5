#include "earlier_folder.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/mean_texts.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"

#include "dbf/table.h"
#include "kit/number_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

// The grid on the passport's row "10", with the limits of dos3_m as the hub holds them.
class Grid : public EarlierFolder {
protected:
    void open(const QVariantMap& cells, const QVariantMap& limits = {}, bool withLimits = true)
    {
        addRow(s("1"), s("0"), cells);
        tables = std::make_unique<F3OldTables>(state, dbf());
        for (auto it = limits.begin(); it != limits.end(); ++it)
            tables->dos3_m.setValue(it.key(), it.value());
        state.gcstrf = tables->key();
        form = std::make_unique<BrDos3Form>(tables->wrk1, withLimits ? &tables->dos3_m : nullptr, state,
                                            QStringLiteral("(рассчитанные дозы)    все пациенты"));
        form->warn = [this] { ++warnings; };
        form->show();
    }

    std::unique_ptr<F3OldTables> tables;
    std::unique_ptr<BrDos3Form> form;
    int warnings = 0;
};

TEST_F(Grid, PagesOfferNoInputForTheDeadCellsAndTheProphylacticSubRow)
{
    open({});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Форма №3-ДОЗ  2005 год  (рассчитанные дозы)    все пациенты"));
    EXPECT_EQ(form->pages()->tabText(2), QStringLiteral("Справка о дозах по процедурам"));
    int dead = 0;
    for (int j = 1; j <= EarlierCells::rows; ++j)
        for (int k = 1; k <= EarlierCells::kinds; ++k) {
            const bool has = form->findChild<kit::NumberEdit*>(EarlierCells::fcpr(j, k))
                             && form->findChild<kit::NumberEdit*>(EarlierCells::fcd(j, k));
            const bool none = !form->findChild<kit::NumberEdit*>(EarlierCells::fcpr(j, k))
                              && !form->findChild<kit::NumberEdit*>(EarlierCells::fcd(j, k));
            EXPECT_TRUE(EarlierCells::dead(j, k) ? none : has) << j << k;
            dead += EarlierCells::dead(j, k) ? 1 : 0;
        }
    EXPECT_EQ(dead, 11);
    for (const char* field : {"fcpr_111", "fcpr_121", "fcpr_161", "fcd_111", "fcd_121", "fcd_161"})
        EXPECT_NE(form->findChild<kit::NumberEdit*>(s(field)), nullptr) << field;
    EXPECT_TRUE(child<QPushButton>(form.get(), s("total1"))->isVisible());
    EXPECT_EQ(form->mean(1, 1)->text(), state.p_bl) << "means blank until their page is chosen";
}

TEST_F(Grid, MeansAreColouredAgainstTheirLimitsByCase)
{
    struct Case {
        const char* name;
        double procedures, dose, limit;
        QString text;
        QColor colour;
        bool warned;
    };
    const QColor none;
    const Case cases[] = {
        {"below the limit", 100, 0.1, 3, QStringLiteral("    1.00"), MeanTexts::green(), false},
        {"exactly the limit", 100, 0.3, 3, QStringLiteral("    3.00"), MeanTexts::red(), true},
        {"2.996 reads 3.00", 1000, 2.996, 3, QStringLiteral("    3.00"), MeanTexts::red(), true},
        {"no limit, never coloured", 100, 5, 0, QStringLiteral("   50.00"), none, false},
        {"nothing counted is green", 0, 0, 3, QStringLiteral("        "), MeanTexts::green(), false},
        {"too wide for eight characters: shown whole, marked red", 1, 150, 3, QStringLiteral("150000.00"), MeanTexts::red(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work();
        warnings = 0;
        open({{s("fcpr_34"), c.procedures}, {s("fcd_34"), c.dose}}, {{s("mfcd_34"), c.limit}});
        form->pages()->setCurrentIndex(2);
        EXPECT_EQ(form->mean(3, 4)->text(), c.text);
        EXPECT_EQ(form->colour(3, 4), c.colour);
        EXPECT_EQ(form->locdos(), c.warned);
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        EXPECT_FALSE(form->colour(1, 1).isValid()) << "a cell without limit keeps no colour";
        EXPECT_TRUE(form->mean(8, 7)->styleSheet().isEmpty()) << "totals are never coloured";
        form.reset();
        tables.reset();
    }
}

TEST_F(Grid, AReadOnlyPassportWarnsAboutCellsButNeverOpensTheWarningForm)
{
    work(true);
    open({{s("fcpr_11"), 10.0}, {s("fcd_11"), 0.5}, {s("fcpr_23"), 15.0}, {s("fcd_76"), 0.5}}, {{s("mfcd_11"), 1.0}});
    EXPECT_FALSE(child<kit::NumberEdit>(form.get(), s("fcpr_11"))->isEnabled());
    EXPECT_FALSE(child<kit::NumberEdit>(form.get(), s("fcd_11"))->isEnabled());
    EXPECT_EQ(form->findChild<QPushButton*>(s("total1")), nullptr);
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    form->pages()->setCurrentIndex(2);
    const QString head = QStringLiteral("Несоответствие данных в ячейках:");
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{head, QStringLiteral("   ( 2, 6) - 15 -процедуры;"), QStringLiteral("   ( 2,12)- 0 -дозы.")},
                                  {head, QStringLiteral("   ( 7, 9) - 0 -процедуры;"), QStringLiteral("   ( 7,15)- 0.5 -дозы.")}}));
    EXPECT_EQ(form->colour(1, 1), MeanTexts::red());
    EXPECT_TRUE(form->locdos());
    EXPECT_EQ(warnings, 0);
}

TEST_F(Grid, TotalsFollowOnlyTheButtonOrTheMeansPage)
{
    open({{s("fcpr_11"), 10.0}, {s("fcd_11"), 0.01}});
    auto* perKind = child<kit::NumberEdit>(form.get(), s("sfcpr_81"));
    EXPECT_EQ(perKind->value(), 10);
    auto* cell = child<kit::NumberEdit>(form.get(), s("fcpr_21"));
    testing_support::focusOn(cell);
    testing_support::typeText(cell, s("30"));
    testing_support::focusOn(child<kit::NumberEdit>(form.get(), s("fcpr_31")));
    EXPECT_EQ(tables->wrk1.number(u"fcpr_21"), 30) << "stored as the box is left";
    EXPECT_EQ(perKind->value(), 10) << "totals do not follow typing";
    form->pages()->setCurrentIndex(1);
    form->pages()->setCurrentIndex(0);
    EXPECT_EQ(perKind->value(), 10);
    ScriptedPrompts prompts;
    prompts.acknowledge(); // fcpr_21 has procedures without a dose
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(perKind->value(), 40);
    EXPECT_EQ(form->mean(8, 1)->text(), QStringLiteral("    0.25"));

    // A later click on the page computes again; the prophylactic doses only reach their own total.
    tables->wrk1.setValue(u"fcd_21", 0.03);
    tables->wrk1.setValue(u"fcd_111", 0.004);
    QTest::mouseClick(form->mean(1, 1), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->mean(8, 1)->text(), QStringLiteral("    1.00"));
    EXPECT_DOUBLE_EQ(child<kit::NumberEdit>(form.get(), s("sfcd_171"))->value(), 0.004);
    EXPECT_DOUBLE_EQ(child<kit::NumberEdit>(form.get(), s("sfcd_87"))->value(), 0.04);
    form->pages()->setCurrentIndex(0);
    child<QPushButton>(form.get(), s("total1"))->click();
    EXPECT_EQ(perKind->value(), 40);
}

TEST_F(Grid, AClickOnARowCaptionOfTheMeansComputesOnce)
{
    // Doses without procedures: each disagreeing cell has its box, once a click.
    open({{s("fcd_11"), 0.5}, {s("fcd_21"), 0.2}});
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    form->pages()->setCurrentIndex(2);
    ASSERT_EQ(prompts.messages().size(), 2);
    QLabel* caption = nullptr;
    for (QLabel* label : form->pages()->widget(2)->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Органы грудной клетки"))
            caption = label;
    ASSERT_NE(caption, nullptr);
    prompts.acknowledge().acknowledge();
    QTest::mouseClick(caption, Qt::LeftButton); // taken by the page, the label's parent
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages().size(), 4);
    EXPECT_FALSE(prompts.pending());
}

TEST_F(Grid, EveryCellHasItsMeanAndEveryRowItsDoseTotal)
{
    // A cell without inputs can hold figures from an import.
    ASSERT_TRUE(EarlierCells::dead(5, 4));
    open({{s("fcpr_54"), 10.0}, {s("fcd_54"), 0.02}, {s("fcpr_33"), 5.0}, {s("fcd_33"), 0.1}});
    for (int j = 1; j <= 8; ++j)
        for (int k = 1; k <= 7; ++k)
            EXPECT_NE(form->mean(j, k), nullptr) << j << k;
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(form->mean(5, 4)->text(), QStringLiteral("    2.00"));
    for (int j = 1; j <= EarlierCells::rows; ++j)
        EXPECT_NE(form->findChild<kit::NumberEdit*>(QStringLiteral("sfcd_%1%2").arg(j).arg(7)), nullptr) << j;
    EXPECT_DOUBLE_EQ(child<kit::NumberEdit>(form.get(), s("sfcd_57"))->value(), 0.02);
    EXPECT_DOUBLE_EQ(child<kit::NumberEdit>(form.get(), s("sfcd_37"))->value(), 0.1);
}

TEST_F(Grid, WithoutLimitsNothingIsColoured)
{
    open({{s("fcpr_11"), 10.0}, {s("fcd_11"), 0.5}}, {}, false);
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(form->mean(1, 1)->text(), QStringLiteral("   50.00"));
    EXPECT_FALSE(form->colour(1, 1).isValid());
    EXPECT_FALSE(form->locdos());
}

} // namespace
} // namespace territorial::test
