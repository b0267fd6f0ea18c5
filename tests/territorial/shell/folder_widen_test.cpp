#include "shell_folder.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;

// The office's staff professions as an earlier version made them: narrower, with a deleted row.
void narrowProfessions(const ShellFolder& office)
{
    dbf::Table::remove(office.file(QStringLiteral("pers_1.dbf")));
    dbf::Table narrow = dbf::Table::create(office.file(QStringLiteral("PERS_1.DBF")),
        {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}, {QStringLiteral("num"), 'C', 5},
         {QStringLiteral("cod_f"), 'C', 11}, {QStringLiteral("name_f"), 'C', 150}});
    for (int i = 1; i <= 3; ++i)
        narrow.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("num"), QString::number(i)},
                       {QStringLiteral("cod_f"), QStringLiteral("2123456789%1").arg(i)}});
    narrow.appendBlank();
    narrow.deleteRow();
}

// A pristine folder with the widening tool.
void withWidenTool(const ShellFolder& pristine)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/dist/zol-c/widen-tables"),
                            pristine.root() + QStringLiteral("/widen-tables")));
}

void refresh(const ShellFolder& pristine, const ShellFolder& office)
{
    QProcess run;
    run.start(QStringLiteral("bash"), {QStringLiteral(RADPASS_SOURCE_DIR "/scripts/refresh-folder"), pristine.root(),
                                       office.root(), QStringLiteral("f_tableD")});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
}

// An office whose staff tables were made with narrower fields gets the shipped
// widths with every row; a table with a column of its own is left alone.
TEST(FolderRefresh, WidensNarrowerTablesAndKeepsEveryRow)
{
    const ShellFolder pristine;
    withWidenTool(pristine);
    const ShellFolder office;
    const QString longCode = QStringLiteral("21234567890123");
    {
        narrowProfessions(office);
        // A column the shipped layout does not have: not this program's table.
        dbf::Table::remove(office.file(QStringLiteral("pers_err.dbf")));
        dbf::Table::create(office.file(QStringLiteral("pers_err.dbf")),
                           {{QStringLiteral("num_ins"), 'C', 10}, {QStringLiteral("extra"), 'C', 3}}).close();
    }

    refresh(pristine, office);

    dbf::Table widened = dbf::Table::open(office.file(QStringLiteral("PERS_1.DBF")));
    EXPECT_EQ(widened.fields().at(widened.fieldIndex(u"cod_f")).width, 14);
    EXPECT_EQ(widened.count(), 3);
    widened.first();
    EXPECT_EQ(widened.trimmedText(u"cod_f"), QStringLiteral("21234567891"));
    widened.setValue(u"cod_f", longCode);
    EXPECT_EQ(widened.trimmedText(u"cod_f"), longCode);
    const dbf::Table own = dbf::Table::open(office.file(QStringLiteral("pers_err.dbf")));
    EXPECT_GE(own.fieldIndex(u"extra"), 0);
    // The widened table was put in place whole: nothing of the rewrite is left beside it.
    EXPECT_EQ(QDir(office.dbf()).entryList({QStringLiteral("*new~"), QStringLiteral(".*_wide*")},
                                           QDir::Files | QDir::Hidden), QStringList());
}

// An import or a restore cut off before the refresh is the next start's to
// settle; a table rewritten meanwhile could not be cut back.
TEST(FolderRefresh, LeavesTheTablesAloneWhileAnInterruptedOperationWaits)
{
    const ShellFolder pristine;
    withWidenTool(pristine);
    const ShellFolder office;
    narrowProfessions(office);
    {
        QFile journal(office.root() + QStringLiteral("/journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("radpass-journal 1\n");
    }
    QFile table(office.file(QStringLiteral("PERS_1.DBF")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QByteArray before = table.readAll();
    table.close();

    refresh(pristine, office);

    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_EQ(table.readAll(), before);
}

} // namespace
