#include "earlier_folder.h"

#include "../../report/pdf_text.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose_earlier/br_peopc.h"
#include "territorial/form3dose_earlier/f3_com.h"
#include "territorial/form3dose_earlier/territory_summary.h"

#include "dbf/table.h"
#include "kit/number_edit.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

const QString summaryCode = QStringLiteral("05bXWsvod001");

// The territory summary of 2005 over three organisations' forms.
class Summary : public EarlierFolder {
protected:
    void SetUp() override
    {
        EarlierFolder::SetUp();
        state.gccodpr = summaryCode;
        state.gcstrf = state.gnyearw + summaryCode;
    }
    void organisation(const char* cod, const char* typ, const char* age, const QVariantMap& cells, const char* year = "2005")
    {
        QVariantMap row = cells;
        row.insert(s("year"), s(year));
        row.insert(s("cod"), s(cod));
        row.insert(s("typ"), s(typ));
        row.insert(s("age"), s(age));
        dbf::Table::open(path(s("dos3o"))).append(row);
    }
    void people(const char* cod, double human, double patient1, double patient2, const char* year = "2005")
    {
        dbf::Table::open(path(s("peopleo")))
            .append({{s("year"), s(year)}, {s("cod"), s(cod)}, {s("human"), human}, {s("patient1"), patient1}, {s("patient2"), patient2}});
    }
    QList<QVariantMap> summaryRows(const QString& table) const
    {
        QList<QVariantMap> out;
        for (const QVariantMap& r : rows(table))
            if (r.value(s("cod")).toString() == summaryCode)
                out << r;
        return out;
    }
    QVariantMap summaryRow(const char* codes) const
    {
        for (const QVariantMap& r : summaryRows(s("Dos3oy")))
            if (r.value(s("typ")).toString() + r.value(s("age")).toString() == s(codes))
                return r;
        return {};
    }
};

TEST_F(Summary, InhabitantsAndPatientsOfTheYear)
{
    people("05bXWmp00001", 1000, 10, 1);
    people("05bXWmp00002", 500, 5, 0);
    people("05bXWmp00003", 7000, 70, 0, "2004");
    calc02c(s("1"), s("peopleo"), s("peopleoy"), state, dbf());
    EXPECT_TRUE(summaryRows(s("peopleoy")).isEmpty()) << "an update without a row writes nothing";
    calc02c(s("0"), s("peopleo"), s("peopleoy"), state, dbf());
    calc02c(s("0"), s("peopleo"), s("peopleoy"), state, dbf());
    const QList<QVariantMap> added = summaryRows(s("peopleoy"));
    ASSERT_EQ(added.size(), 2) << "\"0\" appends without looking";
    EXPECT_EQ(added.at(0).value(s("human")).toDouble(), 1500);
    EXPECT_EQ(added.at(0).value(s("patient1")).toDouble(), 15);
    EXPECT_EQ(added.at(0).value(s("patient2")).toDouble(), 1);
    EXPECT_FALSE(added.at(0).value(s("arch")).toBool());

    people("05bXWmp00004", 100, 1, 0);
    calc02c(s("1"), s("peopleo"), s("peopleoy"), state, dbf());
    EXPECT_EQ(summaryRows(s("peopleoy")).at(0).value(s("human")).toDouble(), 1600);

    state.gnyearw = s("2003");
    ScriptedPrompts prompts;
    prompts.acknowledge();
    calc02c(s("0"), s("peopleo"), s("peopleoy"), state, dbf());
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("В базе данных нет информации по пациентам за 2003 год.")});
    EXPECT_EQ(summaryRows(s("peopleoy")).size(), 2);
}

TEST_F(Summary, RowsOfOneKindAreSummedCellByCell)
{
    organisation("05bXWmp00001", "1", "0", {{s("fcpr_11"), 10.0}, {s("fcd_11"), 0.1}, {s("fcpr_111"), 4.0}, {s("fcis_3"), 2.0}});
    organisation("05bXWmp00002", "1", "0", {{s("fcpr_11"), 5.0}, {s("fcd_161"), 0.002}});
    organisation("05bXWmp00001", "1", "1", {{s("fcpr_11"), 1000.0}}); // children: never summed
    organisation("05bXWmp00003", "1", "0", {{s("fcpr_11"), 1000.0}}, "2004");
    organisation("05bXWmp00001", "2", "0", {{s("fcpr_76"), 3.0}});
    organisation("05bXWmp00002", "2", "1", {{s("fcpr_76"), 4.0}}); // measured: every age
    organisation("05bXWmp00003", "2", "0", {{s("fcpr_76"), 1000.0}});
    {
        dbf::Table deleted = dbf::Table::open(path(s("dos3o")));
        deleted.last();
        deleted.deleteRow();
    }
    calc01c(s("1"), s("dos3o"), s("Dos3oy"), state, dbf());
    calc01c(s("2"), s("dos3o"), s("Dos3oy"), state, dbf());
    const QVariantMap calculated = summaryRow("10");
    EXPECT_EQ(calculated.value(s("fcpr_11")).toDouble(), 15);
    EXPECT_DOUBLE_EQ(calculated.value(s("fcd_11")).toDouble(), 0.1);
    EXPECT_EQ(calculated.value(s("fcpr_111")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(calculated.value(s("fcd_161")).toDouble(), 0.002);
    EXPECT_EQ(calculated.value(s("fcis_3")).toDouble(), 2);
    EXPECT_TRUE(calculated.value(s("yn")).toBool());
    EXPECT_FALSE(calculated.value(s("arch")).toBool());
    EXPECT_EQ(summaryRow("20").value(s("fcpr_76")).toDouble(), 7) << "the deleted row is not summed";

    // Typed into the summary, then compiled again: the cells are the sums once more.
    {
        dbf::Table summary = openSummaryTable(dbf(), s("Dos3oy"));
        summary.seek(state.gcstrf + s("10"));
        summary.setValue(u"fcpr_11", 99.0);
    }
    calc01c(s("1"), s("dos3o"), s("Dos3oy"), state, dbf());
    EXPECT_EQ(summaryRow("10").value(s("fcpr_11")).toDouble(), 15);
    EXPECT_EQ(summaryRows(s("Dos3oy")).size(), 2);

    // A kind without source rows loses its summary row.
    dbf::Table::open(path(s("dos3o"))).deleteWhere([](const dbf::Table& t) { return t.text(u"typ") == u"2"; });
    ScriptedPrompts prompts;
    prompts.acknowledge();
    calc01c(s("2"), s("dos3o"), s("Dos3oy"), state, dbf());
    EXPECT_EQ(prompts.messages().value(0),
              QStringList{QStringLiteral("В базе данных нет информации по измеренным дозам за 2005 год.")});
    EXPECT_TRUE(summaryRow("20").isEmpty());
    EXPECT_FALSE(summaryRow("10").isEmpty());
}

TEST_F(Summary, MeansOfThePopulationPage)
{
    struct Case {
        const char* name;
        double human, patient1, patient2;
        QStringList shown; // calculated, measured, total; per inhabitant, per patient
    };
    const Case cases[] = {
        {"inhabitants and patients", 1000, 200, 50, {s("0.50"), s("2.00"), s("0.25"), s("1.00"), s("0.75"), s("3.00")}},
        {"no inhabitants", 0, 250, 0, {{}, s("2.00"), {}, s("1.00"), {}, s("3.00")}},
        {"no patients", 1000, 0, 0, {s("0.50"), {}, s("0.25"), {}, s("0.75"), {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work();
        state.gccodpr = summaryCode;
        state.gcstrf = state.gnyearw + summaryCode;
        dbf::Table people = openSummaryTable(dbf(), s("peopleoy"));
        people.append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("human"), c.human}, {s("patient1"), c.patient1},
                       {s("patient2"), c.patient2}});
        dbf::Table rows = openSummaryTable(dbf(), s("Dos3oy"));
        rows.append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("typ"), s("1")}, {s("age"), s("0")}, {s("fcd_11"), 0.5}});
        rows.append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("typ"), s("2")}, {s("age"), s("0")}, {s("fcd_22"), 0.25}});
        people.seek(state.gcstrf);
        BrPeopcForm form(people, rows, state);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Количество населения и пациентов в обобщенной форме №3-ДОЗ"));
        EXPECT_EQ(child<kit::NumberEdit>(&form, s("human"))->value(), c.human);
        form.pages()->setCurrentIndex(1);
        QStringList shown;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                shown << form.box(row, column)->text();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(Summary, PrintTakesTheCardAndBothPatientCountsWithoutAnOkpoTest)
{
    dbf::Table::open(path(s("peopleoy")))
        .append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("human"), 900.0}, {s("patient1"), 30.0}, {s("patient2"), 5.0}});
    dbf::Table::open(path(s("Dos3oy")))
        .append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("typ"), s("2")}, {s("age"), s("0")}, {s("fcpr_11"), 8.0},
                 {s("fcd_11"), 0.04}});
    dbf::Table card = openSummaryTable(dbf(), s("wrkf3"));
    card.append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("name"), QStringLiteral("Управление по области")},
                 {s("okpo"), s("1")}, {s("region"), QStringLiteral("Тульская обл.")}, {s("house"), s("7")}});
    printSummary(card, state, dbf(), *reports);
    EXPECT_EQ(rows(s("dos3_plp")).value(0).value(s("patient")).toDouble(), 35) << "patient1 + patient2";
    EXPECT_EQ(rows(s("dos3_1p")).value(0).value(s("fcpr_11")).toDouble(), 0) << "no row \"10\": empty values";
    EXPECT_EQ(rows(s("dos3_2p")).value(0).value(s("fcd_87")).toDouble(), 0.04);
    const QVariantMap header = rows(s("dos3_0p")).value(0);
    EXPECT_EQ(header.value(s("adres")).toString().trimmed(), QStringLiteral("Тульская обл., 7"));
    EXPECT_EQ(header.value(s("name")).toString().trimmed(), QStringLiteral("Управление по области"));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    EXPECT_TRUE(pdfText(pdf()).contains(QStringLiteral("Измеренные дозы облучения пациентов")));

    // Without its card and rows: the header's card fields empty, nothing printed.
    QFile::remove(pdf());
    dbf::Table::open(path(s("Dos3oy"))).zap();
    card.zap();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    printSummary(card, state, dbf(), *reports);
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("В базе данных нет информации по данному вопросу")});
    EXPECT_TRUE(rows(s("dos3_0p")).value(0).value(s("name")).toString().trimmed().isEmpty());
    EXPECT_TRUE(rows(s("dos3_0p")).value(0).value(s("adres")).toString().trimmed().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(Summary, TheCardFormOpensTheSummaryRowsAndChecksTheOkpo)
{
    dbf::Table::open(path(s("Dos3oy")))
        .append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("typ"), s("1")}, {s("age"), s("0")}, {s("fcpr_11"), 8.0}});
    dbf::Table card = openSummaryTable(dbf(), s("wrkf3"));
    card.append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}});
    F3ComForm form(card, nullptr, state, dbf(), *reports);
    QStringList opened;
    form.grid = [&](dbf::Table& summary, const QString& nam_d) {
        opened << state.gcstrf + u' ' + nam_d + u' ' + QString::number(summary.number(u"fcpr_11"));
    };
    form.peopleForm = [&](dbf::Table&, dbf::Table&) { opened << s("people"); };
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Составление обобщенной формы №3-ДОЗ"));
    const QString key = state.gcstrf;
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    form.calculated();
    form.measured();
    form.population();
    EXPECT_EQ(opened, QStringList{key + QStringLiteral("10 (рассчитанные дозы) 8")});
    EXPECT_EQ(state.gcstrf, key);
    EXPECT_TRUE(summaryRow("20").isEmpty()) << "no row is created";

    form.pages()->setCurrentIndex(2);
    auto* okpo = child<QLineEdit>(&form, s("okpo"));
    testing_support::focusOn(okpo);
    testing_support::typeText(okpo, s("123"));
    testing_support::focusOn(child<QLineEdit>(&form, s("okdp")));
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Информации по данному вопросу в базе данных нет!")},
                                  {QStringLiteral("Информации о пациентах в базе НЕТ.")},
                                  {QStringLiteral("НЕПРАВИЛЬНЫЙ номер ОКПО!"), {}, QStringLiteral("Проверьте    информацию!")}}));
    EXPECT_EQ(card.text(u"okpo").trimmed(), s("123")) << "the value stays";
    // Left again unchanged, it warns again.
    prompts.acknowledge();
    testing_support::focusOn(okpo);
    testing_support::focusOn(child<QLineEdit>(&form, s("okdp")));
    EXPECT_EQ(prompts.messages().size(), 4);
    EXPECT_EQ(prompts.messages().value(3).value(0), QStringLiteral("НЕПРАВИЛЬНЫЙ номер ОКПО!"));

    dbf::Table::open(path(s("peopleoy"))).append({{s("year"), state.gnyearw}, {s("cod"), summaryCode}, {s("arch"), true}});
    form.population();
    EXPECT_EQ(opened.last(), s("people"));
    EXPECT_TRUE(state.glarch);
}

TEST_F(Summary, TheGridReadsTheLimitsWhenTheFolderHasThem)
{
    {
        dbf::Table limits = summaryLimits(dbf());
        ASSERT_TRUE(limits.isOpen());
        EXPECT_GT(limits.recno(), 0) << "on its first row";
    }
    ASSERT_TRUE(QFile::remove(path(s("dos3_m"))));
    EXPECT_FALSE(summaryLimits(dbf()).isOpen());
}

} // namespace
} // namespace territorial::test
