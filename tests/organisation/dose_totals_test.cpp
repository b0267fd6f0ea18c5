#include "dose_fixture.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "../report/pdf_text.h"

#include "organisation/br_dos2.h"
#include "organisation/dose_totals.h"
#include "organisation/edt_f1n.h"
#include "organisation/edt_f2.h"
#include "organisation/br_dos1.h"

#include "kit/number_edit.h"
#include "kit/report_library.h"
#include "kit/row_grid.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using organisation::DoseTotals;
using testing_support::ScriptedPrompts;

TEST(DoseTotals, BandsTakeTheirUpperBoundsAndTheNoDoseMarkerOnlyCounts)
{
    const struct {
        double dose;
        int band; // 0: none
    } cases[] = {{0, 1}, {1, 1}, {1.001, 2}, {2, 2}, {5, 3}, {12.5, 4}, {20, 5}, {50, 6}, {50.01, 7}, {-1, 0}};
    for (const auto& c : cases) {
        DoseTotals t;
        t.add(c.dose);
        EXPECT_EQ(t.persons, 1) << c.dose;
        std::array<int, 7> bands{};
        if (c.band)
            bands[c.band - 1] = 1;
        EXPECT_EQ(t.bands, bands) << c.dose;
        EXPECT_EQ(t.doseSum, c.dose < 0 ? 0 : c.dose) << c.dose;
    }
}

class Totals : public ::testing::Test, protected org_testing::DoseFixture {
protected:
    void staff(const QString& num, const QString& group, double d_sum, bool counted = true)
    {
        person(u"person", num, QStringLiteral("Лицо ") + num,
               {{QStringLiteral("group"), group}, {QStringLiteral("d_sum"), d_sum},
                {counted ? QStringLiteral("ext_gr") : QStringLiteral("int_gr"), counted ? 1 : 0}});
    }
    void citizen(const QString& num, double d_sum, bool counted = true)
    {
        person(u"person_a", num, QStringLiteral("Гражданин ") + num,
               {{QStringLiteral("idk_int"), counted}, {QStringLiteral("d_sum"), d_sum}});
    }
    organisation::PassportDoses cal121()
    {
        dbf::Table common = open(u"common");
        return organisation::Cal_121(state, f.dbf(), common);
    }
    // Runs a computation that opens a form, closing the form at once.
    void closingItsForm(const std::function<void(dbf::Table&)>& computation)
    {
        testing_support::whenModal([](QWidget* form) { testing_support::child<QPushButton>(form, QStringLiteral("exit"))->click(); });
        dbf::Table common = open(u"common");
        computation(common);
    }
    // The card's figures, each with its expected value.
    void expectFigures(std::initializer_list<std::pair<const char*, double>> expected) const
    {
        const QVariantMap c = card();
        for (const auto& [name, value] : expected)
            EXPECT_DOUBLE_EQ(c.value(QString::fromLatin1(name)).toDouble(), value) << name;
    }
    int figure(const char* name) const { return card().value(QString::fromLatin1(name)).toInt(); }
};

TEST_F(Totals, TheGroupsOfThePassportTableAndItsMeans)
{
    staff(QStringLiteral("00001"), QStringLiteral("1"), 2);
    staff(QStringLiteral("00002"), QStringLiteral("1"), -1);
    staff(QStringLiteral("00003"), QStringLiteral("2"), 4);
    staff(QStringLiteral("00004"), QStringLiteral(" "), 60); // empty group: B
    staff(QStringLiteral("00005"), QStringLiteral("1"), 9, false); // not counted
    const organisation::PassportDoses d = cal121();
    expectFigures({{"pers_a", 2}, {"prs_a1", 0}, {"prs_a2", 1}, {"prs_a4", 0}, {"col_a", 0.002}, {"pers_b", 2},
                   {"prs_b3", 1}, {"prs_b7", 1}, {"col_b", 0.064}});
    EXPECT_EQ(d.d_per, 4);
    EXPECT_DOUBLE_EQ(d.da_sr, 1);
    EXPECT_DOUBLE_EQ(d.db_sr, 32);
    EXPECT_DOUBLE_EQ(d.dab_sr, 66.0 / 4);
    EXPECT_DOUBLE_EQ(d.d_col, 0.066);
}

TEST_F(Totals, NoCountedStaffWritesZerosAndTheTableShowsEmptyBoxes)
{
    add(u"common", org_testing::row(year, QStringLiteral("781iQcp00002"), {{QStringLiteral("pers_a"), 5}}));
    {
        dbf::Table common = open(u"common");
        common.seek(state.gcstrf);
        common.setValue(u"pers_a", 7);
        common.setValue(u"prs_b3", 2);
    }
    const organisation::PassportDoses d = cal121();
    EXPECT_EQ(figure("pers_a"), 0);
    EXPECT_EQ(figure("prs_b3"), 0);
    EXPECT_EQ(f.rows(QStringLiteral("common")).value(1).value(QStringLiteral("pers_a")).toInt(), 5);
    kit::ReportLibrary library(f.folder(), [](const QStringList&) {});
    dbf::Table common = open(u"common");
    organisation::Edt_f1n table(state, f.dbf(), common, library, d);
    for (const char16_t* box : {u"pers_a", u"prs_a1", u"da_sr", u"col_b", u"d_per", u"dab_sr"})
        EXPECT_TRUE(testing_support::child<kit::NumberEdit>(&table, QString::fromUtf16(box))->text().isEmpty());
}

TEST_F(Totals, ThePassportTableShowsMeansWithThreeDecimalsAndIsWrittenOnAnArchivedYearToo)
{
    state.glyeare = false;
    staff(QStringLiteral("00001"), QStringLiteral("1"), 0.5);
    staff(QStringLiteral("00002"), QStringLiteral("1"), 2);
    staff(QStringLiteral("00003"), QStringLiteral("1"), -1);
    const organisation::PassportDoses d = cal121();
    EXPECT_EQ(figure("pers_a"), 3);
    kit::ReportLibrary library(f.folder(), [](const QStringList&) {});
    dbf::Table common = open(u"common");
    organisation::Edt_f1n table(state, f.dbf(), common, library, d);
    EXPECT_EQ(testing_support::child<kit::NumberEdit>(&table, QStringLiteral("da_sr"))->text(), QStringLiteral("0.833"));
    EXPECT_EQ(testing_support::child<kit::NumberEdit>(&table, QStringLiteral("col_a"))->text(), QStringLiteral("0.002500"));
    EXPECT_EQ(testing_support::child<kit::NumberEdit>(&table, QStringLiteral("pers_a"))->text(), QStringLiteral("3"));
}

TEST_F(Totals, TheEquivalentDosesTotalsWriteAllCountedStaffAsGroupAAndKeepGroupB)
{
    staff(QStringLiteral("00001"), QStringLiteral("1"), 2);
    staff(QStringLiteral("00002"), QStringLiteral("2"), 4);
    cal121();
    ScriptedPrompts prompts;
    closingItsForm([&](dbf::Table& common) { organisation::Cal_13(state, f.dbf(), common); });
    // group B counted twice now, as Cal_121 left it
    expectFigures({{"pers_a", 2}, {"prs_a2", 1}, {"prs_a3", 1}, {"col_a", 0.006}, {"pers_b", 1}, {"prs_b3", 1}});
}

TEST_F(Totals, OnAnArchivedYearTheGridTotalsWriteNothing)
{
    staff(QStringLiteral("00001"), QStringLiteral("1"), 2);
    citizen(QStringLiteral("00001"), 2);
    state.glyeare = false;
    ScriptedPrompts prompts;
    closingItsForm([&](dbf::Table& common) { organisation::Cal_13(state, f.dbf(), common); });
    closingItsForm([&](dbf::Table& common) { organisation::Cal_22(state, f.dbf(), common); });
    {
        dbf::Table common = open(u"common");
        organisation::Cal_132(state, f.dbf(), common, nullptr);
    }
    EXPECT_EQ(figure("pers_a"), 0);
    EXPECT_EQ(figure("pers_aa"), 0);
}

TEST_F(Totals, TheCitizensTotalsAndTheirMean)
{
    citizen(QStringLiteral("00001"), 0.5);
    citizen(QStringLiteral("00002"), 2);
    citizen(QStringLiteral("00003"), -1);
    citizen(QStringLiteral("00004"), 50.01, false); // no dose method: not counted
    staff(QStringLiteral("00001"), QStringLiteral("1"), 7); // staff are not citizens
    ScriptedPrompts prompts;
    closingItsForm([&](dbf::Table& common) { organisation::Cal_22(state, f.dbf(), common); });
    expectFigures({{"pers_aa", 3}, {"col_aa", 0.0025}, {"prs_a1a", 1}, {"prs_a2a", 1}, {"prs_a3a", 0}, {"prs_a7a", 0},
                   {"pers_a", 0}});
    dbf::Table common = open(u"common");
    organisation::Edt_f2 shown(state, common);
    EXPECT_EQ(testing_support::child<kit::NumberEdit>(&shown, QStringLiteral("ds_sr"))->text(), QStringLiteral("0.833"));
    EXPECT_EQ(testing_support::child<kit::NumberEdit>(&shown, QStringLiteral("pers_aa"))->text(), QStringLiteral("3"));
    EXPECT_TRUE(testing_support::child<kit::NumberEdit>(&shown, QStringLiteral("prs_a3a"))->text().isEmpty());
}

TEST_F(Totals, WithoutCountedCitizensTheListSaysSoAndTheDisplayTotalsBecomeZero)
{
    citizen(QStringLiteral("00001"), 3, false);
    {
        dbf::Table common = open(u"common");
        common.seek(state.gcstrf);
        common.setValue(u"pers_aa", 4);
    }
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    {
        dbf::Table common = open(u"common");
        organisation::Cal_22(state, f.dbf(), common);
        organisation::Cal_13(state, f.dbf(), common);
    }
    EXPECT_EQ(prompts.messages(), (QList<QStringList>{{QStringLiteral("Cписок персонала  ПУСТ!")},
                                                      {QStringLiteral("Cписок персонала  ПУСТ!")}}));
    EXPECT_EQ(figure("pers_aa"), 4);
    {
        dbf::Table common = open(u"common");
        organisation::Cal_132(state, f.dbf(), common, nullptr);
    }
    EXPECT_EQ(figure("pers_aa"), 0);
}

TEST_F(Totals, ACitizensEquivalentDosesAreTypedForThreeOrgansAndStoredAsTyped)
{
    citizen(QStringLiteral("00001"), 1);
    dbf::Table person = open(u"person_a");
    person.first();
    organisation::Dos_ekv form(state, person, QStringLiteral("Гражданин 00001"));
    form.show();
    for (int organ = 1; organ <= 16; ++organ)
        EXPECT_EQ(testing_support::child<kit::NumberEdit>(&form, QStringLiteral("d_ekv%1").arg(organ))->isEnabled(),
                  organ >= 11 && organ <= 13)
            << organ;
    auto* skin = testing_support::child<kit::NumberEdit>(&form, QStringLiteral("d_ekv12"));
    testing_support::focusOn(skin);
    testing_support::typeText(skin, QStringLiteral("-4"));
    testing_support::focusOn(testing_support::child<kit::NumberEdit>(&form, QStringLiteral("d_ekv13")));
    form.close();
    person.close();
    EXPECT_EQ(field(QStringLiteral("person_a"), QStringLiteral("00001"), QStringLiteral("d_ekv12")), -4);
}

TEST_F(Totals, ThePassportTablePrintsItsFiguresUnderTheOrganisationsName)
{
    staff(QStringLiteral("00001"), QStringLiteral("1"), 2);
    staff(QStringLiteral("00002"), QStringLiteral("2"), 4);
    const organisation::PassportDoses d = cal121();
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            f.file(kit::ReportLibrary::fileName())));
    QStringList said;
    kit::ReportLibrary library(f.folder(), [&](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(library.bind());
    const QString pdf = f.root() + QStringLiteral("/psp.pdf");
    library.setPdfOutput(pdf);
    dbf::Table common = open(u"common");
    organisation::printPassportDoses(state, f.dbf(), common, library, d);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QVariantMap header = f.rows(QStringLiteral("dos3_0p")).value(0);
    EXPECT_EQ(header.value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Завод"));
    EXPECT_TRUE(header.value(QStringLiteral("adres")).toString().trimmed().isEmpty());
    EXPECT_EQ(header.value(QStringLiteral("pers_ab")).toInt(), 2);
    EXPECT_DOUBLE_EQ(header.value(QStringLiteral("ind_ab")).toDouble(), 3);
    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"Годовые дозы облучения персонала")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Завод"));
    EXPECT_TRUE(text.contains(u"2008"));
    EXPECT_TRUE(text.contains(u"3.000")); // the mean of both groups
    EXPECT_TRUE(text.contains(u"0.006000"));
}

} // namespace
