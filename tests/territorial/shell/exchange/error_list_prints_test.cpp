/*
 * Fills the three error lists with one finding each, prints each list to PDF through the report
 * library and looks for the finding's texts in the result. The templates and the library are
 * copied into the test installation first, because the reports run from its folder. The test is
 * skipped when the library has not been built.
 */
#include "exchange_fixture.h"

#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "territorial/shell/exchange/error_lists.h"

#include <QProcess>
#include <QStandardPaths>

using namespace exchange_test;

namespace {

// The "-" argument makes pdftotext write to standard output, which is read here as UTF-8. If the
// tool is missing or fails to start, the text is empty and the caller's searches fail.
QString pdfText(const QString& file)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {file, QStringLiteral("-")});
    run.waitForFinished(60000);
    return QString::fromUtf8(run.readAllStandardOutput());
}

// Each list prints through its template, shipped with the program, with every finding.
TEST(ErrorListPrints, EachListPrintsItsFindings)
{
    const QString library = QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so");
    if (!QFile::exists(library))
        GTEST_SKIP() << "the report library is not built";
    Installation site;
    for (const char* name : {"comm_err.sab", "pers_err.sab", "cods_err.sab"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_SOURCE_DIR "/data/territorial/") + QString::fromLatin1(name),
            site.dbf() + u'/' + QString::fromLatin1(name)));
    ASSERT_TRUE(QFile::copy(library, site.dbf() + u'/' + kit::ReportLibrary::fileName()));
    {
        // The inner block destroys lists before the reports read the same tables.
        territorial::exchange::ErrorLists lists(site.dbf());
        lists.addOkpo(QStringLiteral("1234567"), QStringLiteral("Завод «Прогресс»"), QStringLiteral("2007"), QString());
        lists.addInsuranceNumber(QStringLiteral("112-233"), QStringLiteral("Иванов Иван"), QStringLiteral("05bXWcp00001"),
            QStringLiteral("2007"), QStringLiteral("Завод"));
        lists.addProfessionCode(QStringLiteral("500005"), QStringLiteral("Петров Петр"), QStringLiteral("05bXWcp00001"),
            QStringLiteral("2007"), QString());
    }

    QStringList said;
    // Messages from the library are collected in said, so a failed run can show them next to the
    // template's path.
    kit::ReportLibrary reports(kit::ProgramFolder(site.root()), [&](const QStringList& lines) { said += lines; });
    ASSERT_TRUE(reports.bind());
    const std::pair<const char*, QStringList> prints[] = {
        {"dbf\\comm_err.sab", {QStringLiteral("1234567"), QStringLiteral("Завод «Прогресс»")}},
        {"dbf\\pers_err.sab", {QStringLiteral("112-233"), QStringLiteral("Иванов Иван"), QStringLiteral("05bXWcp00001")}},
        {"dbf\\cods_err.sab", {QStringLiteral("500005"), QStringLiteral("Петров Петр")}},
    };
    for (const auto& [path, texts] : prints) {
        const QString pdf = site.file(QStringLiteral("print.pdf"));
        reports.setPdfOutput(pdf);
        EXPECT_EQ(reports.RunRep(QString::fromLatin1(path), 1), 0) << path << said.join(u'|').toStdString();
        const QString text = pdfText(pdf);
        for (const QString& expected : texts)
            EXPECT_TRUE(text.contains(expected)) << path << ": " << expected.toStdString();
        // The same file name is used for each list. Removing it keeps a run that writes nothing
        // from passing on the text of the list before.
        QFile::remove(pdf);
    }
}

} // namespace
