#include "form3_folder.h"

#include "dbf/table.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/d32.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/nuclide_rules.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

QString cell(int row, int column)
{
    return QStringLiteral("r%1_%2").arg(row, 2, 10, QLatin1Char('0')).arg(column, 2, 10, QLatin1Char('0'));
}

class D32 : public Form3Folder {
protected:
    void open()
    {
        tables = std::make_unique<Form3Tables>(state, dbf());
        ASSERT_TRUE(tables->seek(tables->wrk3));
        form = std::make_unique<D32Form>(*tables, state, *reports);
        form->show();
    }
    void close()
    {
        form.reset();
        tables.reset();
    }
    double stored(int row, int column) const { return record(s("dos3_3")).value(cell(row, column)).toDouble(); }
    void setSdr(const QVariantMap& doses) const
    {
        dbf::Table t = dbf::Table::open(path(s("s_dosr")));
        if (!t.first())
            t.appendBlank();
        t.setRecord(doses);
    }

    std::unique_ptr<Form3Tables> tables;
    std::unique_ptr<D32Form> form;
};

// The read-only year is passed over by the first focus; a dose of many
// stored decimals shows as d31's cells show it.
TEST_F(D32, OpensOnTheFirstCountAndShowsDosesWithoutTrailingZeros)
{
    add(s("dos3_3"), {}, {{cell(3, 7), 0.006}, {cell(1, 3), 12}});
    open();
    ASSERT_TRUE(form->focusWidget());
    EXPECT_EQ(form->focusWidget()->objectName(), cell(1, 3));
    EXPECT_EQ(child<QLineEdit>(form.get(), cell(3, 7))->text(), s("0.006"));
    EXPECT_EQ(child<QLineEdit>(form.get(), cell(1, 3))->text(), s("12"));
}

TEST_F(D32, TotalsAndMeansOverTheStoredCounts)
{
    add(s("dos3_3"), {}, {{cell(1, 3), 10}, {cell(1, 4), 5}, {cell(2, 5), 4}, {cell(1, 7), 0.02}, {cell(2, 9), 0.004},
                          {cell(3, 3), -2}});
    dbf::Table t = dbf::Table::open(path(s("dos3_3")));
    ASSERT_TRUE(t.first());
    NuclideRules::calc2(t);
    EXPECT_EQ(t.number(cell(1, 11)), 0) << "calc2 alone divides by the stored column 06";
    NuclideRules::calc1(t);
    NuclideRules::calc2(t);
    EXPECT_EQ(t.number(cell(1, 6)), 15);
    EXPECT_EQ(t.number(cell(10, 3)), 8) << "a negative count enters the totals";
    EXPECT_EQ(t.number(cell(10, 6)), 17);
    EXPECT_NEAR(t.number(cell(10, 10)), 0.024, 1e-12);
    EXPECT_NEAR(t.number(cell(1, 11)), 1000 * 0.02 / 15, 1e-9) << "stored unrounded";
    EXPECT_NEAR(t.number(cell(10, 11)), 1000 * 0.024 / 17, 1e-9);
}

TEST_F(D32, MeansTellEveryMismatchInLoopOrder)
{
    // Row 03: 12 functional examinations without dose; row 05: a dose without examinations.
    add(s("dos3_3"), {}, {{cell(3, 3), 12}, {cell(3, 6), 12}, {cell(5, 8), 0.0125}, {cell(5, 10), 0.0125},
                          {cell(1, 3), 10}, {cell(1, 7), 0.02}, {cell(1, 6), 10}, {cell(1, 10), 0.02}});
    dbf::Table t = dbf::Table::open(path(s("dos3_3")));
    ASSERT_TRUE(t.first());
    NuclideMeans means;
    QList<QStringList> boxes;
    means.compute(t, [&](const QStringList& lines) { boxes << lines; });
    EXPECT_EQ(means.value(1, 1), 2);
    EXPECT_EQ(means.value(3, 1), 0);
    const QList<QStringList> expected = {
        {QStringLiteral("Несоответствие данных в ячейках:"), QStringLiteral("   ( 03,3) - 12 -исследования;"),
         QStringLiteral("   ( 03,7)- 0 -дозы.")},
        {QStringLiteral("Несоответствие данных в ячейках:"), QStringLiteral("   ( 03,6) - 12 -исследования;"),
         QStringLiteral("   ( 03,10)- 0 -дозы.")},
        {QStringLiteral("Несоответствие данных в ячейках:"), QStringLiteral("   ( 05,4) - 0 -исследования;"),
         QStringLiteral("   ( 05,8)- 0.013 -дозы.")},
        {QStringLiteral("Несоответствие данных в ячейках:"), QStringLiteral("   ( 05,6) - 0 -исследования;"),
         QStringLiteral("   ( 05,10)- 0.013 -дозы.")},
    };
    EXPECT_EQ(boxes, expected);

    struct Case {
        double max_D;
        QColor first; // row 01, functional: mean 2
    };
    for (const Case& c : {Case{0, NuclideMeans::green()}, Case{2, NuclideMeans::red()}, Case{2.01, NuclideMeans::green()},
                          Case{-1, NuclideMeans::green()}}) {
        means.mark(c.max_D);
        EXPECT_EQ(means.colour(1, 1), c.first) << c.max_D;
        EXPECT_EQ(means.colour(2, 2), NuclideMeans::green()) << c.max_D;
        EXPECT_FALSE(means.colour(10, 1).isValid()) << "row 10 keeps the ordinary colour";
        EXPECT_FALSE(means.colour(1, 4).isValid()) << "so does the all column";
    }
}

TEST_F(D32, CountsTypedAndLeftAtOnceAreTotalled)
{
    add(s("dos3_3"), {}, {});
    open();
    auto* box = child<QLineEdit>(form.get(), cell(2, 4));
    testing_support::focusOn(box);
    testing_support::typeText(box, s("7"));
    EXPECT_FALSE(child<QLineEdit>(form.get(), cell(2, 6))->isEnabled());
    child<QPushButton>(form.get(), s("exit"))->click();
    close();
    EXPECT_EQ(stored(10, 6), 7);
}

TEST_F(D32, EscapeOnTheDosePageStoresTheDoseTotals)
{
    add(s("dos3_3"), {}, {{cell(4, 3), 10}});
    open();
    form->pages()->setCurrentIndex(1);
    auto* box = child<QLineEdit>(form.get(), cell(4, 7));
    testing_support::focusOn(box);
    testing_support::typeText(box, s("0.05"));
    testing_support::pressKey(box, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    close();
    EXPECT_NEAR(stored(10, 10), 0.05, 1e-12);
    EXPECT_NEAR(stored(4, 11), 5, 1e-9);
}

TEST_F(D32, DosesAreCalculatedOnlyAfterTheQuestionAndOnlyWithReferences)
{
    add(s("dos3_3"), {}, {{cell(3, 3), 12}, {cell(3, 8), 0.7}});
    {
        open();
        ScriptedPrompts prompts;
        prompts.acknowledge();
        child<QPushButton>(form.get(), s("calculateDoses"))->click();
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_TRUE(prompts.messages().first().join(u' ').contains(u"s_dosr"));
        close();
        EXPECT_EQ(stored(3, 8), 0.7) << "no reference: nothing overwritten";
    }
    setSdr({{s("sd_031"), 0.5}});
    for (const bool yes : {false, true}) {
        open();
        ScriptedPrompts prompts;
        prompts.answer(yes);
        child<QPushButton>(form.get(), s("calculateDoses"))->click();
        EXPECT_EQ(prompts.shown().first().lines, QStringList{QStringLiteral("Провести расчет доз по таблицы средних доз?")});
        if (yes) {
            EXPECT_NEAR(tables->wrk3.number(cell(3, 10)), 0, 1e-12) << "no totals yet";
        }
        close();
        EXPECT_NEAR(stored(3, 7), yes ? 0.006 : 0, 1e-12);
        EXPECT_NEAR(stored(3, 8), yes ? 0 : 0.7, 1e-12);
    }
}

TEST_F(D32, TheReferencePageShowsColoursAndPrintsItsMeans)
{
    add(s("dos3_3"), {}, {{cell(1, 3), 10}, {cell(1, 7), 0.02}, {cell(2, 4), 4}, {cell(2, 8), 0.004},
                          {cell(1, 6), 10}, {cell(1, 10), 0.02}, {cell(2, 6), 4}, {cell(2, 10), 0.004},
                          {cell(10, 3), 10}, {cell(10, 7), 0.02}, {cell(10, 4), 4}, {cell(10, 8), 0.004},
                          {cell(10, 6), 14}, {cell(10, 10), 0.024}});
    ScriptedPrompts prompts; // the figures agree: no box
    open();
    EXPECT_FALSE(child<QLineEdit>(form.get(), s("max_D"))->isVisible());
    form->pages()->setCurrentIndex(2);
    auto* threshold = child<QLineEdit>(form.get(), s("max_D"));
    EXPECT_TRUE(threshold->isVisible());
    EXPECT_EQ(form->max_D(), 0);
    EXPECT_EQ(form->mean(1, 1)->text(), s("2.00"));
    EXPECT_EQ(form->mean(1, 1)->palette().color(QPalette::Text), NuclideMeans::green());
    testing_support::focusOn(threshold);
    threshold->selectAll();
    testing_support::typeText(threshold, s("0001.50"));
    testing_support::focusOn(form->mean(2, 2));
    EXPECT_EQ(form->max_D(), 1.5);
    EXPECT_EQ(form->mean(1, 1)->palette().color(QPalette::Text), NuclideMeans::red());
    EXPECT_EQ(form->mean(2, 2)->palette().color(QPalette::Text), NuclideMeans::green());

    child<QPushButton>(form.get(), s("printMeans"))->click();
    close();
    const QList<QVariantMap> printed = rows(s("Sr_33"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().value(s("year")).toString(), s("2007"));
    EXPECT_EQ(printed.first().value(s("r01_01")).toDouble(), 2);
    EXPECT_EQ(printed.first().value(s("r02_02")).toDouble(), 1);
    EXPECT_EQ(printed.first().value(s("r10_04")).toDouble(), 1.71);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(D32, AThresholdTypedAsANumberColoursTheMeansWhenItsBoxIsLeft)
{
    // Row 01, functional: a mean of 0.50; row 02, scintigraphy: 1.00.
    add(s("dos3_3"), {}, {{cell(1, 3), 10}, {cell(1, 7), 0.005}, {cell(2, 4), 4}, {cell(2, 8), 0.004},
                          {cell(1, 6), 10}, {cell(1, 10), 0.005}, {cell(2, 6), 4}, {cell(2, 10), 0.004}});
    struct Case {
        const char* typed;
        double max_D;
        bool firstRed, secondRed;
    };
    const Case cases[] = {
        {"0.5", 0.5, true, true}, {"0.50", 0.5, true, true}, {"1", 1, false, true},
        {".51", 0.51, false, true}, {"0000.50", 0.5, true, true}, {"2", 2, false, false}, {"", 0, false, false},
    };
    open();
    form->pages()->setCurrentIndex(2);
    auto* threshold = child<QLineEdit>(form.get(), s("max_D"));
    EXPECT_EQ(threshold->text(), s("0.00")) << "the threshold reads at opening";
    EXPECT_EQ(form->mean(1, 1)->text(), s("0.50"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testing_support::focusOn(threshold);
        threshold->selectAll();
        testing_support::pressKey(threshold, Qt::Key_Delete);
        testing_support::typeText(threshold, s(c.typed));
        testing_support::focusOn(form->mean(2, 2));
        EXPECT_EQ(form->max_D(), c.max_D);
        EXPECT_EQ(form->mean(1, 1)->palette().color(QPalette::Text), c.firstRed ? NuclideMeans::red() : NuclideMeans::green());
        EXPECT_EQ(form->mean(2, 2)->palette().color(QPalette::Text), c.secondRed ? NuclideMeans::red() : NuclideMeans::green());
    }
    testing_support::focusOn(threshold);
    threshold->selectAll();
    testing_support::typeText(threshold, s("12345"));
    EXPECT_EQ(threshold->text(), s("1234")) << "four whole digits at most";
}

TEST_F(D32, AReadOnlyPassportIsNeverWritten)
{
    work(true);
    add(s("dos3_3"), {}, {{cell(1, 3), 10}, {cell(1, 7), 0.02}});
    open();
    EXPECT_FALSE(child<QLineEdit>(form.get(), cell(1, 3))->isEnabled());
    EXPECT_EQ(form->findChild<QPushButton*>(s("calculateDoses")), nullptr);
    form->pages()->setCurrentIndex(1);
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(form->mean(1, 1)->text(), s("2.00"));
    child<QPushButton>(form.get(), s("exit"))->click();
    close();
    EXPECT_EQ(stored(1, 6), 0);
    EXPECT_EQ(stored(10, 3), 0);
}

} // namespace
} // namespace territorial::test
