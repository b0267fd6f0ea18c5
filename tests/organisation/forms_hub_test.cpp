#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/catalogue.h"
#include "organisation/edt_br12.h"
#include "organisation/org_br12.h"
#include "organisation/program.h"
#include "organisation/state.h"

#include "../report/pdf_text.h"

#include "dbf/table.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;
using organisation::DoseForm;
using testing_support::ScriptedPrompts;

const QString year = QStringLiteral("2008");
const QString cod = QStringLiteral("781iQmp00001");

class FormsHub : public ::testing::Test {
protected:
    FormsHub()
    {
        f.registerInstallation();
        state.gnyearw = year;
        state.gccodpr = cod;
        state.gcstrf = year + cod;
        state.glyeare = true;
        add(u"common", row(year, cod, {{QStringLiteral("name"), QStringLiteral("Завод")},
                                       {QStringLiteral("city"), QStringLiteral("Тула")}}));
    }
    void add(QStringView table, const QVariantMap& values) const
    {
        organisation::catalogueOf(f.dbf()).openTable(table).append(values);
    }
    void person(QStringView table, const char* num, const QString& name, QVariantMap more) const
    {
        more.insert(QStringLiteral("num"), QString::fromLatin1(num));
        more.insert(QStringLiteral("name"), name);
        add(table, row(year, cod, more));
    }
    // The print rows as "nom|name|d_exts|d_ints|cod_f|name_f|groupa|organ|d_eqvs".
    QStringList printed(DoseForm form) const
    {
        dbf::Table person_p = dbf::Table::open(f.file(QStringLiteral("person_p.dbf")));
        person_p.zap();
        organisation::fillPersonPrint(person_p, state, f.dbf(), form);
        QStringList rows;
        for (bool ok = person_p.first(); ok; ok = person_p.next()) {
            QStringList cells;
            for (const char16_t* field : {u"nom", u"name", u"d_exts", u"d_ints", u"cod_f", u"name_f", u"groupa", u"organ",
                                          u"d_eqvs"})
                cells.append(person_p.trimmedText(QStringView(field)));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }
    void openYear()
    {
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        organisation::openOrganisationYear(state, f.dbf(), common);
    }

    OrgFolder f;
    organisation::State state;
};

TEST_F(FormsHub, OpeningAnEditableYearAddsItsPeriodRowOnceAndNumbersTheCard)
{
    openYear();
    openYear();
    const QList<QVariantMap> periods = f.rows(QStringLiteral("per_dose"));
    ASSERT_EQ(periods.size(), 1);
    for (const char* field : {"p_idk_ext", "p_idk_int", "p_gr_ext", "p_gr_int"})
        EXPECT_EQ(periods[0].value(QString::fromLatin1(field)).toString(), QStringLiteral("4")) << field;
    EXPECT_EQ(periods[0].value(QStringLiteral("cod")).toString(), cod);
    const QVariantMap card = f.rows(QStringLiteral("common")).value(0);
    EXPECT_EQ(card.value(QStringLiteral("num_ext")).toInt(), 1);
    EXPECT_EQ(card.value(QStringLiteral("num_int")).toInt(), 1);
}

TEST_F(FormsHub, OpeningKeepsGivenNumbersAndWritesNothingOnAnArchivedYear)
{
    state.glyeare = false;
    openYear();
    EXPECT_TRUE(f.rows(QStringLiteral("per_dose")).isEmpty());
    EXPECT_EQ(f.rows(QStringLiteral("common")).value(0).value(QStringLiteral("num_ext")).toInt(), 0);

    state.glyeare = true;
    {
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        common.first();
        common.setValue(u"num_ext", 3);
    }
    openYear();
    EXPECT_EQ(f.rows(QStringLiteral("common")).value(0).value(QStringLiteral("num_int")).toInt(), 0);
}

TEST_F(FormsHub, TheStaffPrintTakesCountedStaffByNameWithProfessionAndEquivalentDoses)
{
    person(u"person", "00001", QStringLiteral("Яковлев"), {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), -1}});
    person(u"person", "00002", QStringLiteral("Борисов"), {}); // no dose determined: not printed, no number
    person(u"person", "00003", QStringLiteral("Алексеев"),
           {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("d_ext"), 0.05}, {QStringLiteral("d_eqv11"), 20},
            {QStringLiteral("d_eqv13"), 150}});
    person(u"person", "00004", QStringLiteral("Васильев"), {{QStringLiteral("idk_int"), true}, {QStringLiteral("d_eqv12"), -1}});
    add(u"pers_1", row(year, cod, {{QStringLiteral("num"), QStringLiteral("00003")},
                                   {QStringLiteral("cod_f"), QStringLiteral("21234567")},
                                   {QStringLiteral("name_f"), QStringLiteral(" Инженер ")}}));
    person(u"person_a", "00001", QStringLiteral("Гражданин"), {{QStringLiteral("idk_ext"), true}}); // not staff
    EXPECT_EQ(printed(DoseForm::Staff),
              (QStringList{QStringLiteral("1|Алексеев|0.05|0|212345|Инженер||1|20.00"),
                           QStringLiteral("|||||||3|150.00"),
                           QStringLiteral("2|Васильев|0|0|-------|-------||2|-1.00"),
                           QStringLiteral("3|Яковлев|-1|0|-------|-------||--|0")}));
}

TEST_F(FormsHub, TheCitizensPrintTakesTheirGroupAndTheirOwnEquivalentDoses)
{
    person(u"person_a", "00001", QStringLiteral("Петров"),
           {{QStringLiteral("idk_int"), true}, {QStringLiteral("group"), QStringLiteral("1")},
            {QStringLiteral("vid_o"), QStringLiteral("А")}, {QStringLiteral("n_o"), 3}, {QStringLiteral("d_int"), 2.5},
            {QStringLiteral("d_ekv12"), 4}, {QStringLiteral("d_ekv16"), 9}});
    person(u"person_a", "00002", QStringLiteral("Иванов"), {});
    person(u"person", "00001", QStringLiteral("Сотрудник"), {{QStringLiteral("idk_ext"), true}});
    EXPECT_EQ(printed(DoseForm::Citizens), QStringList{QStringLiteral("1|Петров|0|2.50|||1А3|2|4.00")});
}

TEST_F(FormsHub, APrintAsksFirstAndGoesToPdfWithTheOrganisationsHeading)
{
    person(u"person_a", "00001", QStringLiteral("Петров"), {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("d_ext"), 1.5}});
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            f.file(kit::ReportLibrary::fileName())));
    QStringList said;
    kit::ReportLibrary library(f.folder(), [&](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(library.bind());
    const QString pdf = f.root() + QStringLiteral("/f2.pdf");
    library.setPdfOutput(pdf);
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");

    ScriptedPrompts no;
    no.answer(false);
    organisation::printDoseForm(state, f.dbf(), common, library, DoseForm::Citizens);
    ASSERT_EQ(no.shown().size(), 1);
    EXPECT_EQ(no.shown()[0].lines,
              (QStringList{QStringLiteral("Перед печать формы №2-ДОЗ"), QStringLiteral("ОБЯЗАТЕЛЬНО проведите проверку информации!"),
                           QString(), QStringLiteral("Печатать форму №2-ДОЗ?")}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(f.rows(QStringLiteral("person_p")).isEmpty());

    // The citizens' totals, as the summary of form 2-DOZ stores them.
    ASSERT_TRUE(common.seek(state.gcstrf, dbf::SeekMode::WholeKey));
    common.setRecord({{QStringLiteral("pers_aa"), 3}, {QStringLiteral("col_aa"), 0.0025}, {QStringLiteral("prs_a1a"), 1},
                      {QStringLiteral("prs_a2a"), 1}});
    ScriptedPrompts yes;
    yes.answer(true);
    organisation::printDoseForm(state, f.dbf(), common, library, DoseForm::Citizens);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QList<QVariantMap> header = f.rows(QStringLiteral("dos3_0p"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Завод"));
    EXPECT_EQ(header[0].value(QStringLiteral("adres")).toString().trimmed(), QStringLiteral("Тула,"));
    EXPECT_EQ(header[0].value(QStringLiteral("year")).toString(), year);
    EXPECT_EQ(header[0].value(QStringLiteral("pers_aa")).toDouble(), 3);
    EXPECT_EQ(header[0].value(QStringLiteral("col_aa")).toDouble(), 0.0025);
    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"Петров")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1.50"));
    EXPECT_TRUE(text.contains(u"Завод"));
    EXPECT_TRUE(text.contains(u"Количество человек, имеющих индивидуальную дозу")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"0.002500")) << "the collective dose of the citizens";
}

TEST_F(FormsHub, TheHubOffersTheFormsBuiltSoFar)
{
    kit::ReportLibrary library(f.folder(), [](const QStringList&) {});
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    organisation::Edt_br12 hub(state, f.dbf(), common, library);
    QStringList enabled;
    for (const QPushButton* b : hub.findChildren<QPushButton*>())
        if (b->isEnabled())
            enabled.append(b->text().remove(u'&'));
    enabled.sort();
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("В    ы    х    о   д"), QStringLiteral("Доза внешнего облучения"),
                                    QStringLiteral("Доза внешнего облучения"), QStringLiteral("Доза внутреннего облучения"),
                                    QStringLiteral("Доза внутреннего облучения"), QStringLiteral("Дозы аварийного облучения граждан "),
                                    QStringLiteral("Печать формы №1-ДОЗ"), QStringLiteral("Печать формы №2-ДОЗ"),
                                    QStringLiteral("Список персонала"), QStringLiteral("Список персонала и граждан"),
                                    QStringLiteral("Таблица в радиационно-гигиенический паспорт"),
                                    QStringLiteral("Эквивалентные дозы"), QStringLiteral("Эквивалентные дозы")}));
}

TEST_F(FormsHub, TheRegistersFormsButtonOpensTheHubOnTheChosenOrganisationYear)
{
    f.append(QStringLiteral("all_org2"), row(year, cod, {{QStringLiteral("s_name"), QStringLiteral("Завод")}}));
    organisation::Program program(f.root());
    organisation::State menu;
    menu.gccodpr = QStringLiteral("781iQ");
    menu.gnyearw = year;
    menu.gncurryear = 2008;
    QString heading;
    testing_support::whenModal([&](QWidget* modal) {
        auto* reg = qobject_cast<organisation::OrgBr12Form*>(modal);
        ASSERT_NE(reg, nullptr);
        auto* forms = testing_support::child<QPushButton>(reg, QStringLiteral("forms"));
        EXPECT_TRUE(forms->isEnabled());
        testing_support::whenModal([&](QWidget* hub) {
            EXPECT_EQ(hub->windowTitle(), QStringLiteral("Заполнение отчетных форм организации"));
            heading = testing_support::child<QLineEdit>(hub, QStringLiteral("name_w1"))->text();
            static_cast<kit::Form*>(hub)->leave();
        });
        forms->click();
        reg->leave();
    });
    organisation::Org_Br12(menu, program.folder(), program.reports());
    EXPECT_EQ(heading, QStringLiteral("Завод      2008 год"));
    EXPECT_EQ(f.rows(QStringLiteral("per_dose")).size(), 1); // the year was opened
}

} // namespace
