#include "exchange_fixture.h"
#include "scripted_prompts.h"

#include "territorial/shell/exchange/backup_archive.h"
#include "territorial/shell/exchange/conclusion_archive.h"

#include "shared/journal.h"

#include "kit/file_faults.h"

#include <QtEndian>

using namespace exchange_test;
using territorial::exchange::BackupArchive;
using territorial::exchange::ConclusionArchive;

namespace {

class BackupArchiveTest : public testing::Test {
protected:
    void SetUp() override
    {
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00012"), QStringLiteral("Больница"), {},
            QStringLiteral("Текст заключения"));
        QFile index(site.dbf() + QStringLiteral("/common.idx"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("index");
    }

    QString backup() const { return site.file(BackupArchive::name()); }
    BackupArchive archive() const { return BackupArchive(site.folder(), site.archiver()); }

    Installation site;
};

// The bytes of an empty table with the fields of `path` but one.
QByteArray withoutField(const QString& path, QStringView field)
{
    QList<dbf::Field> fields = dbf::Table::open(path).fields();
    fields.removeIf([&](const dbf::Field& f) { return f.name.compare(field, Qt::CaseInsensitive) == 0; });
    const QTemporaryDir scratch;
    const QString made = scratch.filePath(QStringLiteral("t.dbf"));
    dbf::Table::create(made, fields).close();
    return fileBytes(made);
}

QMap<QString, QByteArray> tables(QMap<QString, QByteArray> files)
{
    for (const QString& name : files.keys()) {
        if (!name.endsWith(u".dbf") && !name.endsWith(u".fpt"))
            files.remove(name);
    }
    return files;
}

TEST_F(BackupArchiveTest, BackupAndRestoreRoundTripTheTablesByteForByte)
{
    const auto saved = site.snapshot();
    const Outcome made = archive().create();
    ASSERT_TRUE(made.done()) << made.lines.join(u'|').toStdString();
    EXPECT_EQ(made.lines, QStringList{QStringLiteral("Резервная копия базы данных успешно создана!")});
    EXPECT_FALSE(archiveEntries(backup()).contains(QStringLiteral("dbf/common.idx")));
    EXPECT_TRUE(archiveEntries(backup()).contains(QStringLiteral("dbf/common.fpt")));

    site.addPassport(QStringLiteral("2008"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), {}, QStringLiteral("Другой"));
    QFile added(site.dbf() + QStringLiteral("/added.dbf"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("added later");
    added.close();

    const Outcome restored = archive().restore();
    ASSERT_TRUE(restored.done()) << restored.lines.join(u'|').toStdString();
    EXPECT_EQ(restored.lines,
        (QStringList{QStringLiteral("Восстановление информации УСПЕШНО проведено!"), QString(),
            QStringLiteral("Программа закончила работу.")}));
    auto now = site.snapshot();
    EXPECT_EQ(now.take(QStringLiteral("added.dbf")), QByteArray("added later"));
    EXPECT_FALSE(now.contains(QStringLiteral("common.idx")));
    EXPECT_EQ(now, tables(saved));
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(BackupArchiveTest, ASecondBackupReplacesTheFirstAndKeepsItAsTheOlderCopy)
{
    const QString older = site.file(QStringLiteral("archive/Arch_Co.old.7z"));
    ASSERT_TRUE(archive().create().done());
    EXPECT_FALSE(QFile::exists(older));
    const QByteArray first = fileBytes(backup());
    site.addPassport(QStringLiteral("2008"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
    const QByteArray common = fileBytes(site.dbf() + QStringLiteral("/common.dbf"));
    ASSERT_TRUE(archive().create().done());
    EXPECT_EQ(archiveEntry(backup(), QStringLiteral("dbf/common.dbf")), common);
    EXPECT_EQ(fileBytes(older), first);
    EXPECT_EQ(QDir(site.file(QStringLiteral("archive"))).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("Arch_Co.7z"), QStringLiteral("Arch_Co.old.7z")}));
}

TEST_F(BackupArchiveTest, NoBackupWhileTheStartCheckHasFailed)
{
    ASSERT_TRUE(archive().create().done());
    const QByteArray good = fileBytes(backup());
    site.addPassport(QStringLiteral("2008"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
    const Outcome outcome = archive().create(true);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(outcome.lines,
        (QStringList{QStringLiteral("Резервная копия базы данных НЕ создана!"), QString(),
            QStringLiteral("Нарушена целостность базы данных: прежняя копия сохранена.")}));
    EXPECT_EQ(fileBytes(backup()), good);
    EXPECT_FALSE(QFile::exists(site.file(QStringLiteral("archive/Arch_Co.old.7z"))));
    EXPECT_TRUE(archive().restore().done()); // the restore stays offered
}

TEST_F(BackupArchiveTest, AFailedBackupKeepsTheOldOne)
{
    ASSERT_TRUE(archive().create().done());
    const QByteArray old = fileBytes(backup());
    const Outcome outcome = BackupArchive(site.folder(), kit::Archiver(site.folder(), QStringLiteral("/bin/false"))).create();
    EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Резервная копия базы данных НЕ создана!"));
    EXPECT_EQ(fileBytes(backup()), old);
}

// A backup that the disk fills under says so with the file it stopped at:
// 7za's own reason (given on the line after "System ERROR:"), or the copy of
// the older backup; both backups stay as they were.
TEST_F(BackupArchiveTest, AFullDiskIsSaidByTheBackupWithItsFile)
{
    ASSERT_TRUE(archive().create().done());
    ASSERT_TRUE(archive().create().done());
    const QByteArray current = fileBytes(backup());
    const QByteArray older = fileBytes(site.file(QStringLiteral("archive/Arch_Co.old.7z")));
    const QString full7za = site.file(QStringLiteral("wrk/full7za"));
    QDir().mkpath(site.file(QStringLiteral("wrk")));
    {
        QFile script(full7za);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n[ \"$1\" = a ] && { printf 'Scanning the drive:\\n22 files, 23645 bytes (24 KiB)\\n'; printf '\\nSystem ERROR:\\nerrno=28 : No space left on device\\n' >&2; exit 2; }\nexec "
            + QFile::encodeName(site.archiver().program()) + " \"$@\"\n");
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    struct Case {
        const char* what;
        std::function<Outcome()> run;
        QString named;
    };
    const Case cases[] = {
        {"7za writing the archive", [&] { return BackupArchive(site.folder(), kit::Archiver(site.folder(), full7za)).create(); },
            QStringLiteral("archive\\Arch_Co.7z: ")},
        {"the older backup's copy", [&] {
             kit::FileFaults::reset();
             kit::FileFaults::fillDisk(1);
             const Outcome outcome = archive().create();
             kit::FileFaults::reset();
             return outcome;
         }, QStringLiteral("archive\\Arch_Co.old.7z: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = c.run();
        EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
        ASSERT_GE(outcome.lines.size(), 4) << outcome.lines.join(u'|').toStdString();
        EXPECT_EQ(outcome.lines.first(), QStringLiteral("Резервная копия базы данных НЕ создана!"));
        EXPECT_EQ(outcome.lines.at(2), QStringLiteral("Недостаточно места на диске"));
        EXPECT_TRUE(outcome.lines.at(3).startsWith(c.named)) << outcome.lines.at(3).toStdString();
        EXPECT_TRUE(outcome.lines.at(3).contains(QStringLiteral("No space left on device"))) << outcome.lines.at(3).toStdString();
        EXPECT_FALSE(outcome.lines.at(3).contains(QStringLiteral("bytes"))) << "7za's report of what it read is no reason";
        EXPECT_EQ(outcome.lines.last(), QStringLiteral("Данные не изменены."));
        EXPECT_EQ(fileBytes(backup()), current);
        EXPECT_EQ(fileBytes(site.file(QStringLiteral("archive/Arch_Co.old.7z"))), older);
    }
}

TEST_F(BackupArchiveTest, ACancelledBackupOrRestoreChangesNothing)
{
    ASSERT_TRUE(archive().create().done());
    ASSERT_TRUE(archive().create().done());
    const QByteArray current = fileBytes(backup());
    const QByteArray older = fileBytes(site.file(QStringLiteral("archive/Arch_Co.old.7z")));
    site.addPassport(QStringLiteral("2008"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
    const auto tablesNow = site.snapshot();

    // 7za that hangs until the user presses "Отмена" on its wait.
    const QString slow = site.file(QStringLiteral("wrk/slow7za"));
    QDir().mkpath(site.file(QStringLiteral("wrk")));
    QFile script(slow);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const BackupArchive hanging(site.folder(), kit::Archiver(site.folder(), slow));

    for (const bool restore : {false, true}) {
        testing_support::ScriptedPrompts prompts;
        prompts.cancelProgress();
        const Outcome outcome = restore ? hanging.restore() : hanging.create();
        EXPECT_EQ(outcome.kind, Outcome::Kind::Cancelled);
        EXPECT_EQ(fileBytes(backup()), current);
        EXPECT_EQ(fileBytes(site.file(QStringLiteral("archive/Arch_Co.old.7z"))), older);
        EXPECT_EQ(site.snapshot(), tablesNow);
        EXPECT_TRUE(site.tmpEntries().isEmpty());
    }
}

TEST_F(BackupArchiveTest, AFullDiskDuringTheRestoresUnpackIsSaidAndChangesNothing)
{
    ASSERT_TRUE(archive().create().done());
    QTemporaryDir scratch;
    const auto before = site.snapshot();
    const Outcome outcome = BackupArchive(site.folder(), diskFullArchiver(site, scratch.filePath(QStringLiteral("7za")))).restore();
    EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
    ASSERT_GE(outcome.lines.size(), 4) << outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(outcome.lines.at(2), QStringLiteral("Недостаточно места на диске"));
    EXPECT_TRUE(outcome.lines.at(3).startsWith(QStringLiteral("archive\\Arch_Co.7z: "))) << outcome.lines.at(3).toStdString();
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(BackupArchiveTest, NoRestoreWhileAnInterruptedOperationWaitsInTheJournal)
{
    ASSERT_TRUE(archive().create().done());
    const QString journal = shared::Journal::fileOf(site.folder());
    {
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("radpass-journal 1\n");
    }
    const QString staged = site.folder().tmp() + QStringLiteral("/common.dbf");
    {
        QFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a table the journal moves");
    }
    const auto before = site.snapshot();
    const Outcome outcome = archive().restore();
    EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
    ASSERT_GE(outcome.lines.size(), 3);
    EXPECT_TRUE(outcome.lines.at(2).contains(journal)) << outcome.lines.at(2).toStdString();
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(QFile::exists(staged));
}

TEST_F(BackupArchiveTest, ADamagedMissingOrForeignBackupLeavesTheTablesUntouched)
{
    const QString notPossible = QStringLiteral("Восстановление информации НЕВОЗМОЖНО! ");
    QByteArray whole;
    {
        ASSERT_TRUE(archive().create().done());
        whole = fileBytes(backup());
        QFile::remove(backup());
    }
    QByteArray catalogue = fileBytes(site.dbf() + QStringLiteral("/f_tableD.dbf"));
    const QByteArray serv = fileBytes(site.dbf() + QStringLiteral("/serv.dbf"));
    QByteArray brokenTable = serv;
    brokenTable[0] = '\x7f';
    // The site's tables as a backup holds them.
    const auto backedUpTables = [&] {
        QMap<QString, QByteArray> entries;
        for (const QString& name : {QStringLiteral("f_tableD"), QStringLiteral("serv"), QStringLiteral("serv_C"),
                 QStringLiteral("all_org2"), QStringLiteral("common"), QStringLiteral("person"), QStringLiteral("pers_1")})
            entries.insert(QStringLiteral("dbf/") + name + QStringLiteral(".dbf"), fileBytes(site.dbf() + u'/' + name + QStringLiteral(".dbf")));
        entries.insert(QStringLiteral("dbf/common.fpt"), fileBytes(site.dbf() + QStringLiteral("/common.fpt")));
        return entries;
    };

    struct Case {
        const char* what;
        std::function<void()> lay;
        QString line;
        bool archiverSaid = false; // 7za's words follow, with the archive's name
        QString named = {};        // the next line names the damaged table
    };
    const Case cases[] = {
        {"no backup", [] {}, QStringLiteral("Отсутствует  резервная   копия.")},
        {"truncated", [&] {
             QFile file(backup());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(whole.left(whole.size() / 2));
         }, QStringLiteral("Резервная копия испорчена."), true},
        {"a transfer archive", [&] { makeArchive(backup(), {{QStringLiteral("tmp/serv.dbf"), serv}}); },
            QStringLiteral("Резервная копия не содержит таблиц программы.")},
        {"a catalogue without its tables", [&] { makeArchive(backup(), {{QStringLiteral("dbf/f_tableD.dbf"), catalogue}, {QStringLiteral("dbf/serv.dbf"), serv}}); },
            QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("В резервной копии нет таблицы dbf\\")},
        {"a catalogued table missing", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             entries.remove(QStringLiteral("dbf/person.dbf"));
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("В резервной копии нет таблицы dbf\\person.dbf")},
        // A memo file of another state: its rows' memos lie past its end.
        {"a memo file cut to its header", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             QByteArray& memo = entries[QStringLiteral("dbf/common.fpt")];
             memo = memo.left(512);
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("dbf\\common.dbf: Запись 1, поле ")},
        {"a memo file cut in its last memo", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             QByteArray& memo = entries[QStringLiteral("dbf/common.fpt")];
             memo = memo.left(512 + 10); // the first memo's head, and less than its text
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("dbf\\common.dbf: Запись 1, поле ")},
        {"a table without a field of its key", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             entries.insert(QStringLiteral("dbf/person.dbf"), withoutField(site.dbf() + QStringLiteral("/person.dbf"), u"name"));
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("dbf\\person.dbf: ")},
        {"a table that does not open", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             entries.insert(QStringLiteral("dbf/person.dbf"), brokenTable);
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена.")},
        {"a table that opens only repaired", [&] {
             QMap<QString, QByteArray> entries = backedUpTables();
             QByteArray& all_org2 = entries[QStringLiteral("dbf/all_org2.dbf")];
             qToLittleEndian<quint32>(qFromLittleEndian<quint32>(all_org2.constData() + 4) + 5, all_org2.data() + 4);
             makeArchive(backup(), entries);
         }, QStringLiteral("Резервная копия испорчена."), false, QStringLiteral("dbf\\all_org2.dbf: ")},
        {"a program file beside the tables", [&] {
             makeArchive(backup(), {{QStringLiteral("7za"), "#!/bin/sh\n"}, {QStringLiteral("dbf/sub/common.dbf"), "x"}});
         }, QStringLiteral("Резервная копия не содержит таблиц программы."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(backup());
        c.lay();
        const auto before = site.snapshot();
        const Outcome outcome = archive().restore();
        EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
        ASSERT_GE(outcome.lines.size(), 3);
        EXPECT_EQ(outcome.lines.first(), notPossible);
        EXPECT_EQ(outcome.lines.at(2), c.line);
        if (c.archiverSaid) {
            ASSERT_GE(outcome.lines.size(), 4);
            EXPECT_TRUE(outcome.lines.at(3).startsWith(QStringLiteral("archive\\Arch_Co.7z: "))) << outcome.lines.at(3).toStdString();
        }
        if (!c.named.isEmpty()) {
            ASSERT_GE(outcome.lines.size(), 4);
            EXPECT_TRUE(outcome.lines.at(3).startsWith(c.named)) << outcome.lines.at(3).toStdString();
        }
        EXPECT_EQ(site.snapshot(), before);
        EXPECT_TRUE(site.tmpEntries().isEmpty());
        EXPECT_FALSE(QFile::exists(site.file(QStringLiteral("7za"))));
    }
}

TEST_F(BackupArchiveTest, TheConclusionArchiveHoldsTheStoredText)
{
    const ConclusionArchive conclusion(site.folder(), site.archiver());
    const Outcome outcome = conclusion.write({QStringLiteral("2007"), QStringLiteral("05bXWmp00012")});
    ASSERT_TRUE(outcome.done()) << outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(outcome.lines,
        (QStringList{QStringLiteral("Файл заключения ТУ Санвелара с именем:"), QString(), QStringLiteral("archive/o07m0012.7z"),
            QString(), QStringLiteral("успешно создан!")}));
    const QString name = site.file(QStringLiteral("archive/o07m0012.7z"));
    EXPECT_EQ(archiveEntries(name), QStringList{QStringLiteral("tmp/ses98765.txt")});
    EXPECT_EQ(archiveEntry(name, QStringLiteral("tmp/ses98765.txt")), QByteArray("\xD2\xE5\xEA\xF1\xF2 \xE7\xE0\xEA\xEB\xFE\xF7\xE5\xED\xE8\xFF"));
    EXPECT_TRUE(site.tmpEntries().isEmpty());

    // Written again after the text changed: the file is replaced.
    {
        dbf::Table common = dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"));
        common.first();
        common.setValue(u"p_8", QString());
    }
    ASSERT_TRUE(conclusion.write({QStringLiteral("2007"), QStringLiteral("05bXWmp00012")}).done());
    EXPECT_EQ(archiveEntry(name, QStringLiteral("tmp/ses98765.txt")), QByteArray());
}

} // namespace
