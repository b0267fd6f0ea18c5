#include "kit/print_job.h"

#include "dbf/table.h"
#include "kit/report_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../report/pdf_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kit::PrintJob;
using kit::ReportLibrary;

namespace {

// A program folder whose print table still holds the rows of an earlier print.
struct PrintFolder {
    QTemporaryDir dir;
    QStringList said;

    explicit PrintFolder(bool withLibrary)
    {
        QDir(dir.path()).mkpath(QStringLiteral("dbf"));
        if (withLibrary) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                                    dir.filePath(QStringLiteral("dbf/") + ReportLibrary::fileName())));
        }
        dbf::Table staff = dbf::Table::create(dir.filePath(QStringLiteral("dbf/person_p.dbf")),
                                              {{QStringLiteral("fio"), 'C', 30, 0}});
        staff.append({{QStringLiteral("fio"), QStringLiteral("Прежний")}});
        QFile page(dir.filePath(QStringLiteral("dbf/spisok.sab")));
        EXPECT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("{{#person_p}}<p>{{fio}}</p>{{/person_p}}").toUtf8());
    }

    ReportLibrary library()
    {
        return ReportLibrary(kit::ProgramFolder(dir.path()), [this](const QStringList& lines) { said.append(lines.join(u'\n')); });
    }

    QStringList staffOnDisk() const
    {
        QStringList names;
        dbf::Table t = dbf::Table::open(dir.filePath(QStringLiteral("dbf/person_p.dbf")));
        for (bool more = t.first(); more; more = t.next())
            names.append(t.trimmedText(u"fio"));
        return names;
    }
};

void addTwo(dbf::Table& t)
{
    t.append({{QStringLiteral("fio"), QStringLiteral("Новиков")}});
    t.append({{QStringLiteral("fio"), QStringLiteral("Орлов")}});
}

TEST(PrintJob, TemplatePathIsTheProgramsOwn)
{
    EXPECT_EQ(PrintJob::templatePath(QStringLiteral("f1_Dos1p")), QStringLiteral("dbf\\f1_Dos1p.sab"));
}

TEST(PrintJob, EmptiesFillsClosesThenPrints)
{
    PrintFolder folder(true);
    ReportLibrary library = folder.library();
    ASSERT_TRUE(library.bind());
    const QString pdf = folder.dir.filePath(QStringLiteral("out.pdf"));
    library.setPdfOutput(pdf);
    EXPECT_EQ(PrintJob(library).table(QStringLiteral("person_p"), addTwo).run(QStringLiteral("spisok")), 0);
    EXPECT_TRUE(folder.said.isEmpty()) << folder.said.join(u'\n').toStdString();
    EXPECT_EQ(folder.staffOnDisk(), (QStringList{QStringLiteral("Новиков"), QStringLiteral("Орлов")}));

    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(u"Новиков") && text.contains(u"Орлов")) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Прежний"));
}

TEST(PrintJob, WithoutTheLibraryTheTablesAreFilledAndThePrintSaysSo)
{
    PrintFolder folder(false);
    ReportLibrary library = folder.library();
    EXPECT_FALSE(library.bind());
    EXPECT_NE(PrintJob(library).table(QStringLiteral("person_p"), addTwo).run(QStringLiteral("spisok")), 0);
    ASSERT_EQ(folder.said.size(), 1);
    EXPECT_TRUE(folder.said[0].startsWith(u"Печать недоступна"));
    EXPECT_EQ(folder.staffOnDisk().size(), 2);
}

TEST(PrintJob, AFillThatFailsLeavesTheTableClosedAndNothingPrinted)
{
    PrintFolder folder(true);
    ReportLibrary library = folder.library();
    ASSERT_TRUE(library.bind());
    library.setPdfOutput(folder.dir.filePath(QStringLiteral("out.pdf")));
    PrintJob job(library);
    EXPECT_THROW(job.table(QStringLiteral("person_p"), [](dbf::Table&) { throw std::runtime_error("fill"); }),
                 std::runtime_error);
    EXPECT_TRUE(folder.staffOnDisk().isEmpty()); // emptied, and open again
    EXPECT_TRUE(folder.said.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.dir.filePath(QStringLiteral("out.pdf"))));
}

TEST(PrintJob, AMissingPrintTableIsAStoreError)
{
    PrintFolder folder(true);
    ReportLibrary library = folder.library();
    EXPECT_THROW(PrintJob(library).table(QStringLiteral("nope_p"), addTwo), dbf::Error);
}

} // namespace
