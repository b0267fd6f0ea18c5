#include "../../report/pdf_text.h"
#include "program_site.h"
#include "territorial/passport/passport_print.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "dbf/table.h"
#include "kit/report_library.h"

#include <QFile>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// The hub's "Печать паспорта" and "Печать" print through the program's own report
// library from the templates the build writes into its folder.
TEST(PrintWiring, ThePassportAndTheConclusionPrintFromTheProgramsFolder)
{
    ProgramSite site;
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            site.dbf() + u'/' + kit::ReportLibrary::fileName()));
    const QString year = QStringLiteral("2007");
    const QString cod = QStringLiteral("05bXWmp00001");
    dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"))
        .append({{QStringLiteral("year"), year},
                 {QStringLiteral("cod"), cod},
                 {QStringLiteral("name"), QStringLiteral("Областная больница")},
                 {QStringLiteral("p_8"), QStringLiteral("Паспорт составлен полно.")}});
    {
        dbf::Table serv = dbf::Table::open(site.dbf() + QStringLiteral("/serv_C.dbf"));
        if (!serv.first())
            serv.appendBlank();
        serv.setValue(u"zakl", QStringLiteral("Управление Санвелара по Республике Дагестан"));
    }
    Program program(site.root());
    ASSERT_TRUE(program.reports().bind());
    const QString pdf = site.root() + QStringLiteral("/print.pdf");
    program.reports().setPdfOutput(pdf);
    State& state = program.state();
    state.gnyearw = year;
    state.gccodpr = cod;
    state.gcstrf = year + cod;
    state.gctype = QStringLiteral("m");

    struct Print {
        std::function<void(State&)> run;
        const char* expected;
    };
    for (const Print& p : {Print{[&](State& s) { printPassport(s, program.dbf(), program.reports()); }, "3.3 Годовые дозы медицинского облучения пациентов"},
                           Print{[&](State& s) { printConclusion(s, program.dbf(), program.reports()); }, "Управление Санвелара по Республике Дагестан"}}) {
        SCOPED_TRACE(p.expected);
        QFile::remove(pdf);
        p.run(state);
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = pdfText(pdf);
        if (text.isNull())
            GTEST_SKIP() << "pdftotext not installed";
        EXPECT_TRUE(text.contains(QString::fromUtf8(p.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Областная больница")));
        EXPECT_TRUE(text.contains(QStringLiteral("Паспорт составлен полно.")));
    }
}

} // namespace
} // namespace territorial::test
