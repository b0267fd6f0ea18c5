#include "mkdata/data_folder.h"
#include "mkdata/shipped_layout.h"
#include "territorial/shell/register/org_list_print.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/type_choice.h"

#include "../../report/pdf_text.h"

#include "dbf/table.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// The shipped templates print the register's lists through the built report library.
TEST(OrgListPrint, BothListsPrintTheRowsShownInTheirOrder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dbf"));
    const QString dbf = dir.filePath(QStringLiteral("dbf"));
    mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Territorial), dbf);
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            dbf + u'/' + kit::ReportLibrary::fileName()));
    {
        dbf::Table all = dbf::Table::open(dbf + QStringLiteral("/all_org2.dbf"));
        const struct {
            const char16_t* cod;
            const char16_t* name;
            QDate date;
        } rows[] = {
            {u"05bXWmp00001", u"Больница", QDate(2007, 1, 2)},
            {u"05bXWcp00001", u"Завод", QDate(2007, 1, 5)},
            {u"05bXWmp00002", u"Аптека", QDate(2007, 2, 7)},
        };
        for (const auto& r : rows) {
            all.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), QString::fromUtf16(r.cod)},
                        {QStringLiteral("s_name"), QString::fromUtf16(r.name)}, {QStringLiteral("date_in"), r.date}});
        }
    }
    QStringList said;
    kit::ReportLibrary library(kit::ProgramFolder(dir.path()), [&](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(library.bind());
    OrgRegister reg(dbf);
    reg.setView(QStringLiteral("2007"), typeMedical());

    struct Case {
        bool byDate;
        const char16_t* first;
        const char16_t* second;
    };
    for (const Case& c : {Case{false, u"Аптека", u"Больница"}, Case{true, u"Больница", u"Аптека"}}) {
        SCOPED_TRACE(c.byDate ? "by date" : "by name");
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        QFile::remove(pdf);
        library.setPdfOutput(pdf);
        printOrgList(reg, c.byDate, library);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
        EXPECT_EQ(reg.shortName(), QStringLiteral("Аптека")); // back on the first row by name
        const QString text = pdfText(pdf);
        if (text.isNull())
            GTEST_SKIP() << "pdftotext not installed";
        const qsizetype first = text.indexOf(QString::fromUtf16(c.first));
        const qsizetype second = text.indexOf(QString::fromUtf16(c.second));
        EXPECT_GE(first, 0) << text.toStdString();
        EXPECT_GT(second, first) << text.toStdString();
        EXPECT_FALSE(text.contains(u"Завод"));
    }
}

} // namespace
} // namespace territorial::test
