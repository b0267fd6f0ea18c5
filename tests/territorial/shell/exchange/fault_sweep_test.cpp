// The import, the restore and the backup attacked at every file call: each call
// failing in turn, and the program killed before each, then started again.
#include "exchange_fixture.h"

#include "territorial/shell/exchange/backup_archive.h"
#include "territorial/shell/exchange/transfer_import.h"

#include "fault_sweep.h"
#include "kit/file_faults.h"
#include "scripted_prompts.h"
#include "shared/journal.h"
#include "shared/settle_journal.h"

#include <memory>

using namespace exchange_test;
using territorial::exchange::BackupArchive;
using territorial::exchange::TransferImport;
using testing_support::FaultSweep;

namespace {

using Files = QMap<QString, QByteArray>;

// The tables and memo files of dbf, and whether a journal or set-aside originals are left.
Files tables(const Installation& site)
{
    Files files = site.snapshot();
    for (const QString& name : files.keys()) {
        if (!name.endsWith(u".dbf") && !name.endsWith(u".fpt"))
            files.remove(name);
    }
    if (shared::Journal::foundIn(site.folder()))
        files.insert(QStringLiteral("<journal>"), {});
    if (QDir(site.file(QStringLiteral("originals"))).exists())
        files.insert(QStringLiteral("<originals>"), {});
    return files;
}

// The next start is clean: every table opens without the store's warnings.
void expectCleanStart(const Installation& site)
{
    for (const QFileInfo& fi : QDir(site.dbf()).entryInfoList({QStringLiteral("*.dbf")}, QDir::Files)) {
        const dbf::Table t = dbf::Table::open(fi.filePath());
        EXPECT_TRUE(t.warnings().isEmpty()) << fi.fileName().toStdString();
    }
}

// What the last start said of an interrupted operation (empty: nothing).
QString startSaid;

// Expects `now` to be `before` or `after`, the one the run said when it was not
// killed, and the one the start said when it settled a journal.
void expectWhole(const Files& now, const Files& before, const Files& after, bool said, bool killed)
{
    if (killed)
        EXPECT_TRUE(now == before || now == after) << QStringList(now.keys()).join(u' ').toStdString();
    else
        EXPECT_EQ(now, said ? after : before);
    if (startSaid == u"Прерванная операция завершена:")
        EXPECT_EQ(now, after) << "the start said it completed the operation";
    else if (startSaid == u"Прерванная операция отменена:")
        EXPECT_EQ(now, before) << "the start said it undid the operation";
    else
        EXPECT_EQ(startSaid, QString()) << "the start could not settle the operation";
}

class FaultSweepTest : public testing::Test {
protected:
    void SetUp() override { archive = scratch.filePath(QStringLiteral("F106_m13.7z")); }

    void freshSite()
    {
        site = std::make_unique<Installation>();
        site->addPassport(QStringLiteral("2006"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
    }

    // What the start does first, and the message it gives.
    void restart() const
    {
        testing_support::ScriptedPrompts prompts;
        if (shared::Journal::foundIn(site->folder()))
            prompts.acknowledge();
        const QStringList unsettled = shared::settleJournal(site->folder());
        startSaid = !unsettled.isEmpty() ? unsettled.first()
            : prompts.messages().isEmpty() ? QString() : prompts.messages().first().first();
        expectCleanStart(*site);
    }

    std::unique_ptr<Installation> site;
    QTemporaryDir scratch;
    QString archive;
    Outcome outcome;
};

// The archive of an organisation's passport: its card with a memo, its staff.
void makeTransferArchive(const QString& archive)
{
    const QString cod = QStringLiteral("781iQmp00013");
    const TableFiles card = tableBytes(Installation::commonFields(),
        {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"s_name", QStringLiteral("Поликлиника №1")},
            {"p_8", QStringLiteral("Текст заключения")}})});
    makeArchive(archive,
        {{QStringLiteral("tmp/serv.dbf"),
             tableBytes(Installation::servFields(), {row({{"ver", QStringLiteral("3.45")}, {"prg_n", QStringLiteral("QX-12")}})}).dbf},
            {QStringLiteral("tmp/common.dbf"), card.dbf}, {QStringLiteral("tmp/common.fpt"), card.fpt},
            {QStringLiteral("tmp/person.dbf"),
                tableBytes(Installation::personFields(),
                    {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00001")},
                        {"name", QStringLiteral("Петров Петр")}})})
                    .dbf}});
}

TEST_F(FaultSweepTest, AnImportLeavesNoHalfPassportAndSaysWhatHappened)
{
    makeTransferArchive(archive);
    const auto run = [&] {
        outcome = TransferImport(site->folder(), site->archiver()).importPassport(archive).outcome;
        return outcome.done();
    };
    freshSite();
    const Files before = tables(*site);
    ASSERT_TRUE(run()) << outcome.lines.join(u'|').toStdString();
    const Files after = tables(*site);
    ASSERT_NE(before, after);

    testing_support::sweepFaults(FaultSweep{
        .prepare = [&] { freshSite(); },
        .run = run,
        .restart = [&] { restart(); },
        .check =
            [&](bool said, bool killed) {
                expectWhole(tables(*site), before, after, said, killed);
                if (killed)
                    return;
                EXPECT_EQ(outcome.lines.first(), said ? QStringLiteral("Файл  УСПЕШНО  принят, информация введена!")
                                                      : QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!"));
                EXPECT_TRUE(said || outcome.kind == Outcome::Kind::Failed) << outcome.lines.join(u'|').toStdString();
            },
    });
}

TEST_F(FaultSweepTest, AnImportOnAFullDiskSaysSoAndTakesNothing)
{
    makeTransferArchive(archive);
    for (const int writes : {1, 2, 3}) {
        SCOPED_TRACE(writes);
        freshSite();
        const Files before = tables(*site);
        kit::FileFaults::reset();
        kit::FileFaults::fillDisk(writes);
        outcome = TransferImport(site->folder(), site->archiver()).importPassport(archive).outcome;
        kit::FileFaults::reset();
        EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
        ASSERT_GE(outcome.lines.size(), 4);
        EXPECT_EQ(outcome.lines.first(), QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!"));
        EXPECT_EQ(outcome.lines.at(2), QStringLiteral("Недостаточно места на диске"));
        EXPECT_TRUE(outcome.lines.at(3).startsWith(QStringLiteral("dbf\\"))) << outcome.lines.at(3).toStdString();
        EXPECT_EQ(tables(*site), before);
    }
}

TEST_F(FaultSweepTest, ARestorePutsInTheWholeBackupOrLeavesTheTables)
{
    Files backedUp;
    QByteArray backup;
    const auto prepare = [&] {
        freshSite();
        // One backup, written once: each site is made alike.
        if (backup.isEmpty()) {
            ASSERT_TRUE(BackupArchive(site->folder(), site->archiver()).create().done());
            backup = fileBytes(site->file(BackupArchive::name()));
            backedUp = tables(*site);
        } else {
            QFile file(site->file(BackupArchive::name()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(backup);
        }
        site->addPassport(QStringLiteral("2008"), QStringLiteral("05bXWmp00002"), QStringLiteral("Больница"), {},
            QStringLiteral("Новое заключение"));
        QFile::remove(site->dbf() + QStringLiteral("/pers_1.dbf")); // a table the backup brings back
    };
    const auto run = [&] {
        outcome = BackupArchive(site->folder(), site->archiver()).restore();
        return outcome.done();
    };
    prepare();
    const Files before = tables(*site);
    ASSERT_TRUE(run()) << outcome.lines.join(u'|').toStdString();
    ASSERT_EQ(tables(*site), backedUp);

    bool toldWhere = false;
    testing_support::sweepFaults(FaultSweep{
        .prepare = prepare,
        .run = run,
        .restart =
            [&] {
                toldWhere = toldWhere || outcome.lines.join(u' ').contains(site->file(QStringLiteral("originals")));
                restart();
            },
        .check =
            [&](bool said, bool killed) {
                expectWhole(tables(*site), before, backedUp, said, killed);
                if (killed)
                    return;
                EXPECT_EQ(outcome.kind, said ? Outcome::Kind::Done : Outcome::Kind::Failed) << outcome.lines.join(u'|').toStdString();
                if (!said) {
                    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Восстановление информации НЕВОЗМОЖНО! "));
                }
            },
    });
    // Some run failed to put the originals back at once and said where they were kept.
    EXPECT_TRUE(toldWhere);
}

TEST_F(FaultSweepTest, ABackupReplacesTheOldOneOnlyWhenTheNewOneIsWhole)
{
    QByteArray first;
    QByteArray common;
    const QString backup = QStringLiteral("archive/Arch_Co.7z");
    const QString older = QStringLiteral("archive/Arch_Co.old.7z");
    const auto prepare = [&] {
        freshSite();
        ASSERT_TRUE(BackupArchive(site->folder(), site->archiver()).create().done());
        first = fileBytes(site->file(backup));
        site->addPassport(QStringLiteral("2008"), QStringLiteral("05bXWmp00002"), QStringLiteral("Больница"));
        common = fileBytes(site->dbf() + QStringLiteral("/common.dbf"));
    };
    const auto run = [&] {
        outcome = BackupArchive(site->folder(), site->archiver()).create();
        return outcome.done();
    };
    testing_support::sweepFaults(FaultSweep{
        .prepare = prepare,
        .run = run,
        .restart = [&] { restart(); },
        .check =
            [&](bool said, bool killed) {
                const bool replaced = fileBytes(site->file(backup)) != first;
                if (replaced) {
                    // A new backup is whole and the one before it is kept beside it.
                    EXPECT_EQ(archiveEntry(site->file(backup), QStringLiteral("dbf/common.dbf")), common);
                    EXPECT_EQ(fileBytes(site->file(older)), first);
                }
                if (killed)
                    return;
                if (!testing_support::failingForGood()) {
                    EXPECT_FALSE(QFile::exists(site->file(backup) + QStringLiteral(".new")));
                }
                EXPECT_EQ(replaced, said);
                EXPECT_EQ(outcome.lines.first(), said ? QStringLiteral("Резервная копия базы данных успешно создана!")
                                                      : QStringLiteral("Резервная копия базы данных НЕ создана!"));
            },
    });
}

} // namespace
