// The example template of the format (data/primer.sab) over its print tables.
#include "report/report_run.h"

#include "report_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include "pdf_text.h"

#include <gtest/gtest.h>

namespace {

const QString primer = QStringLiteral(RADPASS_SOURCE_DIR "/tests/report/data/primer.sab");

report::TableData primerHeader()
{
    return {QStringLiteral("dos3_0p"),
            {{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("name"), 'C', 60, 0},
             {QStringLiteral("date_in"), 'D', 8, 0}, {QStringLiteral("col_a"), 'N', 10, 4}},
            {{QStringLiteral("2006"), QStringLiteral("ГУЗ \"Областная больница\""), QDate(2007, 1, 15), 0.0123}}};
}

report::TableData primerStaff(int rows)
{
    report::TableData staff{QStringLiteral("person_p"),
                            {{QStringLiteral("num"), 'C', 5, 0}, {QStringLiteral("fio"), 'C', 40, 0},
                             {QStringLiteral("dose"), 'N', 7, 2}, {QStringLiteral("idk"), 'L', 1, 0}},
                            {}};
    for (int i = 1; i <= rows; ++i)
        staff.rows.append({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Сотрудник %1").arg(i),
                           i * 0.25, i % 2 == 1});
    return staff;
}

QStringList primerPages(int staffRows)
{
    MemoryTables tables;
    tables.add(primerHeader()).add(primerStaff(staffRows));
    return report::buildReport(primer, QStringLiteral("dbf\\primer.sab"), tables.loader())->pageTexts();
}

TEST(Primer, PrintsHeaderRowsNumbersDatesAndLogicals)
{
    const QStringList pages = primerPages(2);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char16_t* expected : {u"Сведения о дозах облучения персонала за 2006 год",
                                     u"Организация: ГУЗ \"Областная больница\"", u"Дата составления: 15.01.2007",
                                     u"№ Фамилия, имя, отчество Доза, мЗв Доза (1 знак) ИДК",
                                     u"00001 Сотрудник 1 0.25 0.3 да", u"00002 Сотрудник 2 0.50 0.5 нет",
                                     u"Коллективная доза группы А: 0.0123 чел.-Зв"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString() << "\n"
                                                                 << page.toStdString();
    EXPECT_FALSE(page.contains(u"Персонал не указан"));
}

TEST(Primer, WithoutStaffTheTableGivesWayToANote)
{
    const QStringList pages = primerPages(0);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"Персонал не указан.")) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"Фамилия"));
}

TEST(Primer, ManyRowsRunOverLandscapePages)
{
    const QStringList pages = primerPages(120);
    ASSERT_GT(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(u"Фамилия, имя, отчество")) << "page " << i + 1;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Стр. %1 из %2").arg(i + 1).arg(pages.size())));
    }
    EXPECT_TRUE(pages.last().contains(u"00120 Сотрудник 120 30.00 30.0 нет"));
}

// As a program prints it: the tables in dbf, the path as the program writes it, to PDF.
TEST(Primer, ProgramFolderToPdf)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("dbf")));
    writeDbf(program.filePath(QStringLiteral("dbf")), primerHeader());
    writeDbf(program.filePath(QStringLiteral("dbf")), primerStaff(3));
    ASSERT_TRUE(QFile::copy(primer, program.filePath(QStringLiteral("dbf/primer.sab"))));
    const QString pdf = program.filePath(QStringLiteral("primer.pdf"));
    report::runReport(program.path(), QStringLiteral("dbf\\Primer.sab"), 1, {report::Output::Kind::Pdf, pdf});

    const QString raw = pdfText(pdf, true);
    if (raw.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    const QString text = raw.simplified();
    for (const char16_t* expected : {u"за 2006 год", u"ГУЗ \"Областная больница\"", u"15.01.2007",
                                     u"00003 Сотрудник 3 0.75 0.8 да", u"0.0123 чел.-Зв"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString() << "\n"
                                                                 << text.toStdString();
}

TEST(Primer, MissingPrintTableStopsThePrint)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("dbf")));
    writeDbf(program.filePath(QStringLiteral("dbf")), primerHeader());
    ASSERT_TRUE(QFile::copy(primer, program.filePath(QStringLiteral("dbf/primer.sab"))));
    const QString pdf = program.filePath(QStringLiteral("primer.pdf"));
    try {
        report::runReport(program.path(), QStringLiteral("dbf\\primer.sab"), 1, {report::Output::Kind::Pdf, pdf});
        FAIL() << "printed";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains(u"нет таблицы печати person_p")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf)); // no empty page
}

} // namespace
