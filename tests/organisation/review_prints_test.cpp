// The staff summary and the checks of a year print their shipped templates
// through the built report library.
#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/catalogue.h"
#include "organisation/cntr_o1.h"
#include "organisation/org_register.h"
#include "organisation/prs_all.h"
#include "organisation/state.h"

#include "dbf/table.h"
#include "kit/report_library.h"

#include "../report/pdf_text.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;
using testing_support::child;
using testing_support::ScriptedPrompts;

const QString year = QStringLiteral("2006");
const QString clinic = QStringLiteral("781iQmp00001");

class ReviewPrints : public testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        state.gnyearw = year;
        state.gccodt = QStringLiteral("78");
        state.name_ter = QStringLiteral("г. Санкт-Петербург");
        state.name_w1 = state.name_ter + QStringLiteral("    2006 год");
        f.append(QStringLiteral("all_org2"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
        f.append(QStringLiteral("common"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")},
            {QStringLiteral("okpo"), QStringLiteral("123")}}));
        // One finding of every check.
        f.append(QStringLiteral("person"), row(year, clinic, {{QStringLiteral("num"), QStringLiteral("00001")},
            {QStringLiteral("name"), QStringLiteral("Андреев Андрей")}, {QStringLiteral("num_ins"), QStringLiteral("111")},
            {QStringLiteral("d_sum"), 0.02}, {QStringLiteral("sex"), QStringLiteral("1")}}));
        f.append(QStringLiteral("person"), row(year, clinic, {{QStringLiteral("num"), QStringLiteral("00002")},
            {QStringLiteral("name"), QStringLiteral("Борисова Вера")}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445 95")},
            {QStringLiteral("d_sum"), -1}, {QStringLiteral("sex"), QStringLiteral("2")}}));
        f.append(QStringLiteral("pers_1"), row(year, clinic, {{QStringLiteral("num"), QStringLiteral("00001")},
            {QStringLiteral("cod_f"), QStringLiteral("999999")}}));
        f.append(QStringLiteral("person_a"), row(year, clinic, {{QStringLiteral("num"), QStringLiteral("00001")},
            {QStringLiteral("name"), QStringLiteral("Гусев Григорий")}, {QStringLiteral("doc"), QStringLiteral("G")},
            {QStringLiteral("num_ins"), QStringLiteral("222")}, {QStringLiteral("d_sum"), -1}}));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
            f.file(kit::ReportLibrary::fileName())));
        ASSERT_TRUE(reports.bind());
    }

    // What the print wrote to its PDF; null when pdftotext is missing.
    QString printed(const QString& name) const { return pdfText(f.root() + u'/' + name + QStringLiteral(".pdf")); }

    OrgFolder f;
    organisation::State state;
    QStringList said;
    kit::ReportLibrary reports{f.folder(), [this](const QStringList& lines) { said << lines; }};
};

TEST_F(ReviewPrints, TheSummaryPrintsTheRowsShownUnderItsHeader)
{
    organisation::OrgRegister reg(f.dbf());
    reg.setYear(year);
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    dbf::Table person = organisation::catalogueOf(f.dbf()).openTable(u"person");
    organisation::PrsAllForm form(state, reg, person, common, reports);
    form.show();
    reports.setPdfOutput(f.root() + QStringLiteral("/Pr_Pers1.pdf"));
    child<QPushButton>(&form, QStringLiteral("print"))->click();
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    EXPECT_TRUE(form.isVisible());
    const QString text = printed(QStringLiteral("Pr_Pers1"));
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    for (const char* expected : {"2006", "г. Санкт-Петербург", "Андреев Андрей", "Борисова Вера", "0.02"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReviewPrints, EveryCheckPrintsItsListWithTheYearAndTheSubject)
{
    organisation::OrgRegister reg(f.dbf());
    reg.setYear(year);
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    organisation::Cntr_o1 form(state, reg, common, reports);
    form.show();
    const struct {
        int check;
        const char* templ;
        const char* finding;
    } cases[] = {
        {1, "comm_err", "Поликлиника"}, {2, "pers_err", "Андреев Андрей"}, {3, "cods_err", "999999"},
        {4, "dos_err", "Андреев Андрей"}, {5, "dos1_err", "Борисова Вера"}, {6, "pers_err", "Гусев Григорий"},
        {7, "dos1_err", "Гусев Григорий"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        const QString pdf = QStringLiteral("check%1").arg(c.check);
        reports.setPdfOutput(f.root() + u'/' + pdf + QStringLiteral(".pdf"));
        ScriptedPrompts prompts;
        prompts.answer(true);
        child<QPushButton>(&form, QStringLiteral("check%1").arg(c.check))->click();
        EXPECT_FALSE(prompts.pending());
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
        EXPECT_TRUE(form.isVisible());
        const QString text = printed(pdf);
        if (text.isNull())
            GTEST_SKIP() << "pdftotext not installed";
        for (const char* expected : {"2006", "г. Санкт-Петербург", c.finding})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << c.templ << ": " << expected << "\n" << text.toStdString();
    }
}

} // namespace
