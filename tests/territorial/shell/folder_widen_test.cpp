#include "shell_folder.h"

#include "dbf/table.h"
#include "fault_sweep.h"
#include "shared/table_widening.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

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

// Runs the refresh; its exit status, with what it said on stderr in `said`.
int refreshed(const ShellFolder& pristine, const ShellFolder& office, QString* said = nullptr)
{
    QProcess run;
    run.start(QStringLiteral("bash"), {QStringLiteral(RADPASS_SOURCE_DIR "/scripts/refresh-folder"), pristine.root(),
                                       office.root(), QStringLiteral("f_tableD")});
    EXPECT_TRUE(run.waitForFinished(30000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    if (said)
        *said = err;
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
}

void refresh(const ShellFolder& pristine, const ShellFolder& office)
{
    QString said;
    ASSERT_EQ(refreshed(pristine, office, &said), 0) << said.toStdString();
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The header counts more rows than the narrow table holds: the store reads what
// is there and warns, as the start check would refuse it.
void damage(const QString& table, int rowsMissing)
{
    QFile f(table);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray head = f.read(8);
    head[4] = char(quint8(head[4]) + rowsMissing);
    f.seek(0);
    f.write(head);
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

// A narrower table that the start would refuse is not widened over the store's
// repair of it: the refresh names it, fails, and leaves every byte; the
// refresh after its restore widens it.
TEST(FolderRefresh, RefusesADamagedNarrowerTableAndSaysWhich)
{
    const ShellFolder pristine;
    withWidenTool(pristine);
    const ShellFolder office;
    narrowProfessions(office);
    const QString table = office.file(QStringLiteral("PERS_1.DBF"));
    damage(table, 2);
    const QByteArray before = bytesOf(table);

    QString said;
    EXPECT_EQ(refreshed(pristine, office, &said), 1);
    EXPECT_TRUE(said.contains(QStringLiteral("widen-tables: PERS_1.DBF: damaged"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("refresh-folder:"))) << said.toStdString();
    EXPECT_EQ(bytesOf(table), before);

    damage(table, -2);
    refresh(pristine, office);
    EXPECT_EQ(dbf::Table::open(table).count(), 3);
}

// A folder the tool cannot read widens nothing and says so, never "done".
TEST(FolderRefresh, AFolderThatCannotBeReadFailsTheWidening)
{
    const ShellFolder pristine;
    const ShellFolder office;
    narrowProfessions(office);
    const shared::TableWidening widening = shared::TableWidening::run(pristine.dbf(), office.root() + QStringLiteral("/absent"));
    EXPECT_TRUE(widening.failed);
    EXPECT_TRUE(widening.widened.isEmpty());
    ASSERT_EQ(widening.told.size(), 1);
    EXPECT_TRUE(widening.told.first().endsWith(QStringLiteral("the folder cannot be read, nothing widened")));
}

// Every file call of the widening failing in turn, once and for good, and a kill
// before each: the table is the narrow one or wholly the widened one, the next
// open is clean, and the tool fails exactly when it left the table narrow.
TEST(FolderRefresh, EveryFailureLeavesTheNarrowTableOrTheWholeWideOne)
{
    // A shipped table with a memo and the office's narrower one, with rows.
    const QTemporaryDir shipped;
    const QList<dbf::Field> fields{{QStringLiteral("cod"), 'C', 12, 0}, {QStringLiteral("note"), 'M', 10, 0}};
    dbf::Table::create(shipped.filePath(QStringLiteral("staff.dbf")), fields).close();
    std::unique_ptr<QTemporaryDir> office;
    const auto prepare = [&] {
        office = std::make_unique<QTemporaryDir>();
        dbf::Table narrow = dbf::Table::create(office->filePath(QStringLiteral("STAFF.DBF")),
            {{QStringLiteral("cod"), 'C', 5, 0}, {QStringLiteral("note"), 'M', 10, 0}});
        for (int i = 1; i <= 3; ++i)
            narrow.append({{QStringLiteral("cod"), QString::number(i)}, {QStringLiteral("note"), QStringLiteral("запись %1").arg(i)}});
    };
    const auto files = [&] {
        QMap<QString, QByteArray> all;
        for (const QFileInfo& fi : QDir(office->path()).entryInfoList(QDir::Files | QDir::Hidden))
            all.insert(fi.fileName(), bytesOf(fi.filePath()));
        return all;
    };
    shared::TableWidening widening;
    const auto run = [&] {
        widening = shared::TableWidening::run(shipped.path(), office->path());
        return !widening.failed;
    };
    // What the next start does first: the table opened, clean.
    const auto restart = [&] {
        const dbf::Table t = dbf::Table::open(office->filePath(QStringLiteral("STAFF.DBF")));
        EXPECT_TRUE(t.warnings().isEmpty()) << t.warnings().join(u'|').toStdString();
        EXPECT_EQ(t.count(), 3);
    };
    prepare();
    const QMap<QString, QByteArray> before = files();
    ASSERT_TRUE(run()) << widening.told.join(u'|').toStdString();
    restart();
    const QMap<QString, QByteArray> after = files();
    ASSERT_NE(before, after);
    ASSERT_EQ(widening.widened, QStringList{QStringLiteral("STAFF.DBF")});

    testing_support::sweepFaults(testing_support::FaultSweep{
        .prepare = prepare,
        .run = run,
        .restart = restart,
        .check =
            [&](bool said, bool killed) {
                const QMap<QString, QByteArray> now = files();
                if (killed) {
                    EXPECT_TRUE(now == before || now == after) << QStringList(now.keys()).join(u' ').toStdString();
                    return;
                }
                EXPECT_TRUE(now == (said ? after : before)) << QStringList(now.keys()).join(u' ').toStdString() << " "
                                                          << widening.told.join(u'|').toStdString();
                EXPECT_EQ(widening.told.isEmpty(), said) << widening.told.join(u'|').toStdString();
            },
    });
}

} // namespace
