#include "form3_folder.h"

#include "dbf/table.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/pat2_form.h"
#include "territorial/form3dose/pat2_pages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

constexpr double untouched = 777;

// pat_2 field -> count, every field a distinct count.
QVariantMap distinctCounts(const dbf::Table& pat2)
{
    QVariantMap counts;
    int n = 1;
    for (const dbf::Field& field : pat2.fields())
        if (field.type == 'N')
            counts.insert(field.name, n++);
    return counts;
}

// Every numeric cell of a table set to one value.
QVariantMap allCells(const dbf::Table& table, double value)
{
    QVariantMap cells;
    for (const dbf::Field& field : table.fields())
        if (field.type == 'N')
            cells.insert(field.name, value);
    return cells;
}

class Pat2 : public Form3Folder {
protected:
    void fill(const QVariantMap& counts)
    {
        add(s("pat_2"), {}, counts);
    }
    void open()
    {
        tables = std::make_unique<Form3Tables>(state, dbf());
        pat2 = dbf::Table::open(path(s("pat_2")));
        ASSERT_TRUE(pat2.first());
        form = std::make_unique<Pat2Form>(pat2, *tables, state, s("heading"));
        form->show();
    }
    void close()
    {
        form.reset();
        tables.reset();
        pat2 = {};
    }

    std::unique_ptr<Form3Tables> tables;
    dbf::Table pat2;
    std::unique_ptr<Pat2Form> form;
};

// The transfer as the table of examinations and the page-to-row maps have it,
// written out cell by cell, against every cell of tables 1000 and 1100.
TEST_F(Pat2, TransferWritesExactlyTheNamedCells)
{
    dbf::Table shape = dbf::Table::open(path(s("pat_2")));
    const QVariantMap c = distinctCounts(shape);
    fill(c);
    dbf::Table sd = dbf::Table::open(path(s("s_dos")));
    QVariantMap references;
    int n = 1;
    for (const dbf::Field& field : sd.fields())
        if (field.type == 'N')
            references.insert(field.name, 0.5 * n++);
    setReference(references);
    add(s("dos3_1"), s("1"), allCells(dbf::Table::open(path(s("dos3_1"))), untouched));
    add(s("dos3_2"), s("1"), allCells(dbf::Table::open(path(s("dos3_2"))), untouched));

    const auto v = [&](const char* name) { return c.value(s(name)).toDouble(); };
    const auto ref = [&](const QString& name) { return references.value(name).toDouble(); };
    QMap<QString, double> counts;
    QMap<QString, double> doses;
    const auto dose = [&](const QString& cell, double count) {
        counts[s("pp") + cell] = count;
        doses[s("dd") + cell] = 0.001 * count * ref(s("sd_") + cell);
    };
    // Examinations, column 8.
    const QList<std::pair<const char*, double>> examined = {
        {"pp018", v("is011") + v("is012") + v("pp013") + v("pp014")},
        {"pp028", v("is021") + v("is022")},
        {"pp038", v("is031") + v("is032") + v("pp024")},
        {"pp048", v("is041") + v("is042") + v("pp034")},
        {"pp058", v("is051") + v("is052") + v("pp044")},
        {"pp068", v("is061") + v("is062") + v("pp054")},
        {"pp078", v("is071") + v("is072") + v("pp064")},
        {"pp088", v("is081") + v("is082")},
        {"pp098", v("is092") + v("pp023") + v("pp074")},
        {"pp108", v("is102") + v("pp033")},
        {"pp118", v("is112") + v("pp043")},
        {"pp128", v("is122") + v("pp084")},
        {"pp138", v("is132") + v("pp094")},
        {"pp148", v("is142")},
        {"pp158", v("is152")},
        {"pp168", v("is162")},
        {"pp178", v("pp015") + v("pp025")},
    };
    for (const auto& [cell, count] : examined)
        counts[s(cell)] = count;
    for (int row = 1; row <= 16; ++row) {
        const QString rr = QString::number(row).rightJustified(2, u'0');
        for (const char* code : {"11", "12", "21", "22"}) {
            if (row > 8 && code[0] == '1')
                continue;
            dose(rr + s(code), c.value(s("pp") + rr + s(code)).toDouble());
        }
    }
    const QList<std::pair<const char*, const char*>> single = {
        {"013", "pp013"}, {"093", "pp023"}, {"103", "pp033"}, {"113", "pp043"}, {"014", "pp014"},
        {"034", "pp024"}, {"044", "pp034"}, {"054", "pp044"}, {"064", "pp054"}, {"074", "pp064"},
        {"094", "pp074"}, {"124", "pp084"}, {"134", "pp094"}};
    for (const auto& [cell, source] : single)
        dose(s(cell), v(source));
    const auto sum = [&](const QStringList& cells) {
        double total = 0;
        for (const QString& cell : cells)
            total += doses.value(s("dd") + cell);
        return total;
    };
    const QStringList fgRows{s("01"), s("03"), s("04"), s("05"), s("06"), s("07"), s("08")};
    QStringList rgRows = fgRows;
    rgRows << s("09") << s("10") << s("11") << s("12") << s("13") << s("14") << s("15");
    for (const char* code : {"11", "12", "21", "22"}) {
        QStringList cells;
        for (const QString& rr : code[0] == '1' ? fgRows : rgRows)
            cells << rr + s(code);
        doses[s("dd18") + s(code)] = sum(cells);
    }
    doses[s("dd183")] = sum({s("013"), s("093"), s("103"), s("113")});
    doses[s("dd184")] = sum({s("014"), s("034"), s("044"), s("054"), s("064"), s("074"), s("094"), s("124"), s("134")});
    counts[s("pp175")] = v("pp015") + v("pp025");
    doses[s("dd175")] = 0.001 * v("pp015") * ref(s("sd_1751")) + 0.001 * v("pp025") * ref(s("sd_1752"));
    doses[s("dd185")] = doses[s("dd175")];

    {
        Form3Tables t(state, dbf());
        dbf::Table p = dbf::Table::open(path(s("pat_2")));
        ASSERT_TRUE(p.first());
        ASSERT_TRUE(t.sdp.first());
        ASSERT_TRUE(t.seek(t.wrk1, s("1")));
        ASSERT_TRUE(t.seek(t.wrk2, s("1")));
        Pat2Pages::transfer(p, t.wrk1, t.wrk2, t.sdp, t.cells());
    }
    const auto check = [](const QVariantMap& row, const QMap<QString, double>& expected) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!it.key().startsWith(u"pp") && !it.key().startsWith(u"dd"))
                continue;
            const double want = expected.value(it.key(), untouched);
            EXPECT_NEAR(it.value().toDouble(), want, 1e-6) << it.key().toStdString();
        }
    };
    check(record(s("dos3_1"), s("1")), counts);
    check(record(s("dos3_2"), s("1")), doses);
}

TEST_F(Pat2, PageTotalsLeaveOutThePropylacticRows)
{
    fill({{s("pp0111"), 5}, {s("pp0211"), 100}, {s("pp0311"), 7}, {s("is011"), 2}, {s("pp1621"), 50},
          {s("pp1521"), 3}, {s("pp013"), 4}, {s("pp043"), 6}});
    open();
    EXPECT_EQ(child<QLabel>(form.get(), s("sum1_1"))->text(), s("12"));
    EXPECT_EQ(child<QLabel>(form.get(), s("sum1_3"))->text(), s("2"));
    EXPECT_EQ(form->n_metod(), QStringLiteral("Флюорография"));
    form->pages()->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(form.get(), s("sum2_1"))->text(), s("3"));
    form->pages()->setCurrentIndex(2);
    EXPECT_EQ(child<QLabel>(form.get(), s("sum3_1"))->text(), s("10"));
    EXPECT_EQ(form->n_metod(), QStringLiteral("Рентгеноскопия"));
    EXPECT_EQ(form->pages()->tabBar()->tabTextColor(2), QColor(Qt::black));
    EXPECT_EQ(form->pages()->tabBar()->tabTextColor(0), QColor(Qt::gray));
}

// The first focus is the first count, not the method's read-only name; each
// page's totals stand under the columns they add up.
TEST_F(Pat2, OpensOnTheFirstCountWithTheTotalsUnderTheirColumns)
{
    fill({});
    open();
    ASSERT_TRUE(form->focusWidget());
    EXPECT_EQ(form->focusWidget()->objectName(), s("pp0111"));
    const struct {
        int page;
        const char* box;
        const char* sum;
    } columns[] = {{1, "pp0811", "sum1_1"}, {1, "pp0812", "sum1_2"}, {1, "is081", "sum1_3"},
                   {3, "pp043", "sum3_1"}, {4, "pp094", "sum4_1"}, {5, "pp025", "sum5_1"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.sum);
        form->pages()->setCurrentIndex(c.page - 1);
        const auto* box = child<QWidget>(form.get(), s(c.box));
        const auto* sum = child<QWidget>(form.get(), s(c.sum));
        const QRect boxAt(box->mapTo(form.get(), QPoint()), box->size());
        const QRect sumAt(sum->mapTo(form.get(), QPoint()), sum->size());
        EXPECT_EQ(sumAt.left(), boxAt.left());
        EXPECT_EQ(sumAt.right(), boxAt.right());
        EXPECT_GT(sumAt.top(), boxAt.bottom());
    }
}

// Escape keeps what was typed but carries nothing; the exit button carries it.
TEST_F(Pat2, OnlyTheExitButtonTransfers)
{
    fill({});
    setReference({{s("sd_0311"), 2.0}});
    open();
    auto* box = child<QLineEdit>(form.get(), s("pp0311"));
    testing_support::focusOn(box);
    testing_support::typeText(box, s("40"));
    testing_support::pressKey(box, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    close();
    EXPECT_EQ(record(s("pat_2")).value(s("pp0311")).toDouble(), 40);
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp0311")).toDouble(), 0);

    open();
    child<QPushButton>(form.get(), s("exit"))->click();
    close();
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp0311")).toDouble(), 40);
    EXPECT_NEAR(record(s("dos3_2"), s("1")).value(s("dd0311")).toDouble(), 0.08, 1e-9);
}

// Without reference doses the doses would all become 0: nothing is carried.
TEST_F(Pat2, NoReferenceNoTransfer)
{
    fill({{s("pp0311"), 40}});
    add(s("dos3_1"), s("1"), {{s("pp0311"), 9}});
    add(s("dos3_2"), s("1"), {{s("dd0311"), 1.5}});
    open();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    child<QPushButton>(form.get(), s("exit"))->click();
    close();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().join(u' ').contains(u"s_dos"));
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp0311")).toDouble(), 9);
    EXPECT_EQ(record(s("dos3_2"), s("1")).value(s("dd0311")).toDouble(), 1.5);
    EXPECT_EQ(record(s("pat_2")).value(s("pp0311")).toDouble(), 40);
}

TEST_F(Pat2, ReadOnlyPassportShowsTotalsAndWritesNothing)
{
    work(true);
    setReference({{s("sd_0311"), 2.0}});
    {
        Form3Tables t(state, dbf());
        testing_support::whenModal([](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        pat_2(t, state, s("heading"));
    }
    ASSERT_FALSE(record(s("pat_2")).isEmpty());
    EXPECT_TRUE(rows(s("dos3_1")).isEmpty());
    open();
    EXPECT_FALSE(child<QLineEdit>(form.get(), s("pp0311"))->isEnabled());
    EXPECT_EQ(form->findChild<QPushButton*>(s("total1")), nullptr);
    child<QPushButton>(form.get(), s("exit"))->click();
    close();
    EXPECT_TRUE(rows(s("dos3_1")).isEmpty());
}

} // namespace
} // namespace territorial::test
