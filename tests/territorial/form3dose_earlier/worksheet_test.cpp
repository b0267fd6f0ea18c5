#include "earlier_folder.h"

#include "dbfread.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"
#include "territorial/form3dose_earlier/patient_form.h"
#include "territorial/form3dose_earlier/patient_sheet.h"
#include "territorial/shell/catalogue.h"

#include "dbf/table.h"
#include "kit/number_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

// The worksheet's rows of one passport and age group, open as the form has them.
class Worksheet : public EarlierFolder {
protected:
    void open(const QString& age = s("2"))
    {
        const shared::Catalogue catalogue = catalogueOf(dbf());
        sheet = catalogue.openTable(u"patient");
        doses = catalogue.openTable(u"dos_prm");
        sheet.append({{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("age"), age}});
        preparePatientDoses(doses, state, age);
    }
    QVariantMap written(const QVariantMap& counts, const QVariantMap& perProcedure)
    {
        for (const char* table : {"patient", "dos3o"})
            dbf::Table::open(path(s(table))).zap();
        dbf::Table::open(path(s("dos_prm"))).deleteWhere([this](const dbf::Table& t) { return t.text(u"cod") == state.gccodpr; });
        open();
        sheet.setRecord(counts);
        doses.setRecord(perProcedure);
        dbf::Table out = catalogueOf(dbf()).openTable(u"dos3o");
        out.append({{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("typ"), s("1")}, {s("age"), s("2")}});
        PatientSheet::writeRow(sheet, doses, out);
        return out.record();
    }

    dbf::Table sheet, doses;
};

TEST_F(Worksheet, ItemsGoToTheirCellsOfForm3)
{
    struct Case {
        const char* name;
        QVariantMap counts;
        QVariantMap doses;
        QVariantMap expected;
    };
    const Case cases[] = {
        {"fluorography of the stomach", {{s("pr16"), 10.0}}, {{s("sdpr_16"), 0.5}}, {{s("fcpr_31"), 10.0}, {s("fcd_31"), 0.005}}},
        {"musculoskeletal radiographs add up", {{s("pr22"), 3.0}, {s("pr210"), 4.0}}, {{s("sdpr_22"), 1.0}, {s("sdpr_210"), 2.0}},
         {{s("fcpr_22"), 7.0}, {s("fcd_22"), 0.011}}},
        {"both fluoroscopy columns", {{s("pr32"), 2.0}, {s("pr37"), 5.0}}, {}, {{s("fcpr_33"), 7.0}}},
        {"other of the kind other", {{s("pr62"), 1.0}, {s("pr65"), 2.0}}, {}, {{s("fcpr_76"), 3.0}}},
        {"radionuclide head items", {{s("pr59"), 1.0}, {s("pr511"), 1.0}}, {}, {{s("fcpr_45"), 2.0}, {s("fcis_4"), 0.0}}},
        {"100 prophylactic chest fluorographies at 0.5 mSv", {{s("pr11"), 100.0}, {s("pr11_1"), 100.0}}, {{s("sdpr_11"), 0.5}},
         {{s("fcpr_111"), 100.0}, {s("fcd_111"), 0.05}, {s("fcpr_11"), 100.0}, {s("fcd_11"), 0.05}}},
        {"examinations of every kind but radionuclide", {{s("mis11"), 1.0}, {s("mis21"), 2.0}, {s("mis61"), 4.0}, {s("mis67"), 8.0}},
         {}, {{s("fcis_1"), 7.0}, {s("fcis_7"), 8.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap row = written(c.counts, c.doses);
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_NEAR(row.value(it.key()).toDouble(), it.value().toDouble(), 1e-12) << it.key().toStdString();
    }
}

TEST_F(Worksheet, DeadCellsAreWrittenAsZeros)
{
    QVariantMap every;
    for (int t = 1; t <= PatientSheet::pages; ++t)
        for (int n = 1; n <= EarlierCells::items(t); ++n)
            every.insert(EarlierCells::procedures(t, n), 1.0);
    const QVariantMap row = written(every, {});
    // Stored as "0", not left blank: another reader sees a zero there.
    const QList<QVariantMap> read = testing_support::readByDbfread(path(s("dos3o")));
    ASSERT_EQ(read.size(), 1);
    int dead = 0;
    for (int j = 1; j <= EarlierCells::rows; ++j)
        for (int k = 1; k <= EarlierCells::kinds; ++k)
            if (EarlierCells::dead(j, k)) {
                ++dead;
                EXPECT_EQ(row.value(EarlierCells::fcpr(j, k)).toDouble(), 0) << j << k;
                for (const QString& cell : {EarlierCells::fcpr(j, k), EarlierCells::fcd(j, k)}) {
                    const QVariant zero = read.first().value(cell);
                    EXPECT_TRUE(!zero.isNull() && zero.toDouble() == 0) << cell.toStdString();
                }
            } else {
                EXPECT_EQ(row.value(EarlierCells::fcpr(j, k)).toDouble(), EarlierCells::itemsOf(j, k).size()) << j << k;
            }
    EXPECT_EQ(dead, 11);
    EXPECT_EQ(EarlierCells::all().size(), 97);
}

TEST_F(Worksheet, PageTotalsDeriveTheExaminationsOverWhatWasTyped)
{
    open();
    sheet.setRecord({{s("pr34"), 1.0}, {s("pr35"), 2.0}, {s("pr39"), 3.0}, {s("pr310"), 4.0}, {s("mis37"), 99.0}, {s("pr31"), 5.0}});
    doses.setRecord({{s("sdpr_34"), 1.0}, {s("sdpr_35"), 0.5}, {s("sdpr_31"), 0.333}});
    const PatientSheet::Totals totals = PatientSheet::compute(3, sheet, doses);
    EXPECT_EQ(sheet.number(u"mis37"), 10);
    EXPECT_EQ(totals.examinations, 15);
    EXPECT_EQ(totals.procedures[1], 8);
    EXPECT_EQ(totals.procedures[2], 7);
    EXPECT_EQ(totals.procedures[0], 15);
    EXPECT_DOUBLE_EQ(totals.dose[1], 3.67); // 1 + 1 + 1.665
    ASSERT_EQ(totals.groups.size(), 2);
    EXPECT_DOUBLE_EQ(totals.groups.at(0).mean, 0.67); // (1 + 1) / 3
    EXPECT_EQ(totals.groups.at(1).mean, 0) << "no doses, mean 0";
}

TEST_F(Worksheet, FirstOpeningMakesBothRowsAndMissingDefaultsAreSaid)
{
    state.sh_name = QStringLiteral("Больница ");
    F3OldTables tables(state, dbf());
    {
        testing_support::whenModal([](QWidget* form) { testing_support::pressKey(form, Qt::Key_Escape); });
        patient(tables, state, s("1"), QStringLiteral("   ( дети 0 - 14 лет )"));
        testing_support::whenModal([](QWidget* form) { testing_support::pressKey(form, Qt::Key_Escape); });
        patient(tables, state, s("1"), QStringLiteral("   ( дети 0 - 14 лет )"));
    }
    EXPECT_EQ(rows(s("patient")).size(), 1);
    EXPECT_EQ(rows(s("dos_prm")).size(), 3) << "two defaults and the passport's row";
    EXPECT_TRUE(row(s("11")).isEmpty()) << "Escape writes no row of form 3-DOZ";

    dbf::Table prm = dbf::Table::open(path(s("dos_prm")));
    prm.deleteWhere([](const dbf::Table& t) { return t.text(u"year") == u"0000" && t.text(u"age") == u"2"; });
    prm.close();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    testing_support::whenModal([](QWidget* form) { testing_support::pressKey(form, Qt::Key_Escape); });
    patient(tables, state, s("2"), {});
    EXPECT_EQ(prompts.messages().size(), 1);
    const QVariantMap adults = rows(s("dos_prm")).last();
    EXPECT_EQ(adults.value(s("age")).toString(), s("2"));
    EXPECT_EQ(adults.value(s("cod")).toString(), state.gccodpr);
}

TEST_F(Worksheet, ChildrenCannotTypeFluorographyAndTheExitWritesTheirRow)
{
    F3OldTables tables(state, dbf());
    open(s("1"));
    PatientForm form(sheet, doses, tables, state, s("1"), QStringLiteral("   ( дети 0 - 14 лет )"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Больница 2005 год   ( дети 0 - 14 лет )"));
    EXPECT_EQ(form.pages()->tabText(4), QStringLiteral("Радиоуклидные"));
    EXPECT_FALSE(child<kit::NumberEdit>(&form, s("pr11"))->isEnabled());
    EXPECT_FALSE(child<kit::NumberEdit>(&form, s("sdpr_61"))->isEnabled()) << "mammography";
    EXPECT_FALSE(child<kit::NumberEdit>(&form, s("pr44"))->isEnabled());
    EXPECT_TRUE(child<kit::NumberEdit>(&form, s("pr45"))->isEnabled());
    EXPECT_TRUE(child<kit::NumberEdit>(&form, s("pr62"))->isEnabled());
    sheet.setValue(u"pr21", 4.0);
    doses.setValue(u"sdpr_21", 0.25);
    child<QPushButton>(&form, s("exit"))->click();
    EXPECT_FALSE(form.isVisible());
    const QVariantMap children = row(s("11"));
    EXPECT_EQ(children.value(s("fcpr_12")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(children.value(s("fcd_12")).toDouble(), 0.001);
}

TEST_F(Worksheet, ReadOnlyPassportHasNoExitAndNoRestore)
{
    work(true);
    F3OldTables tables(state, dbf());
    open();
    PatientForm form(sheet, doses, tables, state, s("2"), {});
    form.show();
    EXPECT_FALSE(child<QPushButton>(&form, s("exit"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(&form, s("restore"))->isVisible());
    EXPECT_FALSE(child<kit::NumberEdit>(&form, s("pr21"))->isEnabled());
}

TEST_F(Worksheet, RestoreAsksAndPutsTheDefaultsBack)
{
    F3OldTables tables(state, dbf());
    open();
    doses.setValue(u"sdpr_13", 7.0);
    PatientForm form(sheet, doses, tables, state, s("2"), {});
    form.show();
    ScriptedPrompts prompts;
    prompts.answer(false).answer(true);
    form.restore();
    EXPECT_EQ(doses.number(u"sdpr_13"), 7);
    form.restore();
    EXPECT_EQ(doses.number(u"sdpr_13"), 0);
    EXPECT_EQ(doses.text(u"cod"), state.gccodpr);
    EXPECT_EQ(prompts.shown().value(0).lines,
              (QStringList{QStringLiteral("Восстановить дозы за одну процедуру,"), QStringLiteral("     принятые по умолчанию?")}));

    // Without the default row the restore says so and leaves the doses alone.
    doses.setValue(u"sdpr_13", 7.0);
    doses.deleteWhere([](const dbf::Table& t) { return t.text(u"year") == u"0000"; });
    preparePatientDoses(doses, state, s("2"));
    prompts.answer(true).acknowledge();
    form.restore();
    EXPECT_EQ(doses.number(u"sdpr_13"), 7);
    EXPECT_EQ(doses.text(u"cod"), state.gccodpr);
    EXPECT_EQ(prompts.messages().size(), 1) << "the message of the missing defaults";
}

TEST_F(Worksheet, APageBroughtToTheFrontIsComputedAgain)
{
    F3OldTables tables(state, dbf());
    open();
    PatientForm form(sheet, doses, tables, state, s("2"), {});
    form.show();
    sheet.setRecord({{s("pr34"), 2.0}, {s("pr39"), 3.0}, {s("mis37"), 50.0}});
    doses.setRecord({{s("sdpr_34"), 1.5}});
    EXPECT_TRUE(child<QLineEdit>(&form, s("total3_examinations"))->text().isEmpty()) << "totals do not follow by themselves";
    form.pages()->setCurrentIndex(2);
    EXPECT_EQ(child<kit::NumberEdit>(&form, s("mis37"))->value(), 5) << "the derived examinations replace the typed ones";
    EXPECT_EQ(child<QLineEdit>(&form, s("total3_examinations"))->text(), s("5"));
    EXPECT_EQ(child<QLineEdit>(&form, s("total3_procedures0"))->text(), s("5"));
    EXPECT_EQ(child<QLineEdit>(&form, s("total3_dose1"))->text(), s("3.00"));
    EXPECT_EQ(child<QLineEdit>(&form, s("group3_7_1_mean"))->text(), s("1.50"));

    sheet.setValue(u"pr310", 1.0);
    child<QPushButton>(&form, s("total3"))->click();
    EXPECT_EQ(child<QLineEdit>(&form, s("total3_procedures0"))->text(), s("6"));
}

} // namespace
} // namespace territorial::test
