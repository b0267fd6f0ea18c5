/*
 * Runs the backup, restore and transfer commands with a 7za process and judges them by the
 * messages shown and the bytes left on disk. The Archives fixture registers an installation;
 * TransferFile builds on it and adds the save dialog. Prompts are queued before a command starts,
 * in the order in which it will ask. To make the archiver fail, a small script is put into the
 * program folder, and it stays there until the test ends.
 */
#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/archive_commands.h"
#include "organisation/program.h"
#include "organisation/transfer_archive.h"

#include "dbf/table.h"
#include "fault_sweep.h"
#include "kit/archiver.h"
#include "shared/outcome.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;
using testing_support::ScriptedPrompts;

const QString year = QStringLiteral("2006");
const QString cod = QStringLiteral("781iQmp00013");

QByteArray bytes(const QString& file)
{
    QFile f(file);
    // A file that does not open reads as empty, so comparing with earlier contents that were not
    // empty also notices a file that has vanished.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> out;
    // Hidden files and subfolders are included so that a leftover of either kind shows up when two
    // snapshots are compared.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keys are relative to the folder, as in sub/serv.dbf, and the map keeps them sorted, so
        // the order in which the disk lists files does not matter.
        out.insert(QDir(dir).relativeFilePath(file), bytes(file));
    }
    return out;
}

// The stored paths of an archive, sorted, as the real 7za lists them.
QStringList entries(const OrgFolder& f, const QString& archive)
{
    QStringList names;
    for (const kit::ArchiveEntry& e : kit::Archiver(f.folder()).list(archive))
        names.append(e.path);
    // Sorted so that the tests can write their expected lists in alphabetical order.
    names.sort();
    return names;
}

// A 7z archive of files laid out in a scratch folder (relative path -> bytes).
void makeArchive(const QString& archive, const QMap<QString, QByteArray>& files)
{
    QTemporaryDir scratch;
    QStringList names;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = scratch.filePath(it.key());
        // QFile does not create missing folders, and the keys usually hold one, as in
        // dbf/serv.dbf.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        // A failed ASSERT leaves only this helper; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(it.value());
        names.append(it.key());
    }
    // The command a adds to an archive that already exists, so the old file has to go if the
    // result is to hold just these files.
    QFile::remove(archive);
    QProcess p;
    // 7za stores the names as they are given, relative to its working directory, so the entries
    // come out as dbf/serv.dbf and not as scratch paths.
    p.setWorkingDirectory(scratch.path());
    // The archiver is looked up with the scratch folder as program folder, not with the fixture's
    // root, where failingArchiver puts its script.
    p.start(kit::Archiver::locate(kit::ProgramFolder(scratch.path())), QStringList{QStringLiteral("a"), QStringLiteral("-t7z"), archive} + names);
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

// A 7za in the program folder that fails as a full disk would.
void failingArchiver(const OrgFolder& f)
{
    const QString script = f.root() + QStringLiteral("/7za");
    QFile out(script);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The text goes to the error stream and the exit code is 2; the backup test looks for this
    // text in the message shown to the user.
    out.write("#!/bin/sh\necho 'ERROR: No space left on device' >&2\nexit 2\n");
    // Closed before use, because the system refuses to execute a file that is still open for
    // writing.
    out.close();
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class Archives : public testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        organisation::stampServ(f.dbf());
    }

    QString backup() const { return f.root() + QStringLiteral("/archive/Arch_12.7z"); }

    // The organisation-year with two staff, a profession and annual doses; a
    // staff member of another organisation ending in the same two characters
    // and one of another year.
    void organisationYear() const
    {
        f.append(QStringLiteral("all_org2"), row(year, cod, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
        f.append(QStringLiteral("common"), row(year, cod, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
        for (const char* name : {"Андреев Андрей", "Борисов Борис"})
            f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("name"), QString::fromUtf8(name)}}));
        // Both 781iQmp00113 and 781iQmp00013 end in 13, so selecting rows by the characters used
        // in the file name would wrongly take this one.
        f.append(QStringLiteral("person"), row(year, QStringLiteral("781iQmp00113"), {{QStringLiteral("name"), QStringLiteral("Чужой")}}));
        f.append(QStringLiteral("person"), row(QStringLiteral("2007"), cod, {{QStringLiteral("name"), QStringLiteral("Позже")}}));
        f.append(QStringLiteral("pers_1"), row(year, cod, {{QStringLiteral("num"), QStringLiteral("00001")}}));
        f.append(QStringLiteral("per_dose"), row(year, cod, {{QStringLiteral("p_idk_ext"), QStringLiteral("4")}}));
        f.append(QStringLiteral("idk_ext"), row(year, cod, {{QStringLiteral("num"), QStringLiteral("00001")}, {QStringLiteral("dose1"), 1.5}}));
    }

    QStringList restore(ScriptedPrompts& prompts, QList<int>& ended) const
    {
        // The yes answers the warning question and the acknowledgement closes the result message,
        // in that order.
        prompts.answer(true).acknowledge();
        // The callback receives the exit code when the restore ends the program; a list that stays
        // empty means the program goes on running.
        organisation::za7_Re(f.folder(), [&](int code) { ended.append(code); });
        // value(0) gives an empty list when no message was shown, so the caller's comparison fails
        // instead of reading past the end.
        return prompts.messages().value(0);
    }

    OrgFolder f;
};

TEST_F(Archives, TheBackupHoldsEveryTableAndTheRestorePutsItBackAndEndsTheProgram)
{
    organisationYear();
    {
        // The inner block ends this script before the restore sets up its own.
        ScriptedPrompts prompts;
        prompts.answer(true).acknowledge();
        organisation::za7_Do(f.folder());
        EXPECT_EQ(prompts.shown().value(0).lines, QStringList{QStringLiteral("Создать резервную копию базы данных ")});
        EXPECT_EQ(prompts.messages().value(0),
            (QStringList{QStringLiteral("Резервная копия базы данных с именем:"), QStringLiteral(" "),
                QStringLiteral("archive\\Arch_12.7z"), QStringLiteral(" "), QStringLiteral("успешно создана!")}));
    }
    // The expected names are read from the folder itself, so a table added to the program needs no
    // change here.
    QStringList tables;
    for (const QString& name : QDir(f.dbf()).entryList({QStringLiteral("*.dbf"), QStringLiteral("*.fpt")}, QDir::Files))
        tables.append(QStringLiteral("dbf/") + name);
    tables.sort();
    EXPECT_TRUE(tables.contains(QStringLiteral("dbf/dos3_0p.fpt"))); // a memo file goes with its table
    EXPECT_EQ(entries(f, backup()), tables); // no index, template or library file
    EXPECT_FALSE(QFile::exists(f.root() + QStringLiteral("/archive/Arch_12.old.7z"))); // one backup at a time

    // Taken after the backup and before the extra row, this is the state the restored table must
    // match byte for byte.
    const QByteArray person = bytes(f.file(QStringLiteral("person.dbf")));
    f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("name"), QStringLiteral("После копии")}}));
    QFile::remove(f.file(QStringLiteral("pers_1.dbf"))); // a table the backup holds comes back
    f.append(QStringLiteral("dose_err"), {{QStringLiteral("name"), QStringLiteral("после")}});
    // One rename covers two cases: dose_err.dbf is now missing though the backup holds it, and
    // later.dbf is a table the backup knows nothing of.
    QFile::rename(f.file(QStringLiteral("dose_err.dbf")), f.file(QStringLiteral("later.dbf"))); // one it does not hold stays

    ScriptedPrompts prompts;
    QList<int> ended;
    EXPECT_EQ(restore(prompts, ended),
        (QStringList{QStringLiteral("Восстановление информации из "), QString(), QStringLiteral("archive\\Arch_12.7z"), QString(),
            QStringLiteral("УСПЕШНО проведено!")}));
    EXPECT_EQ(prompts.shown().value(0).lines,
        (QStringList{QStringLiteral("Восстановить базу данных из резервной копии"), QStringLiteral(" "),
            QStringLiteral("Текущая информация при этом будет УТЕРЕНА!")}));
    // One entry of 0: the callback ran exactly once and with a successful exit code.
    EXPECT_EQ(ended, QList<int>{0});
    EXPECT_EQ(bytes(f.file(QStringLiteral("person.dbf"))), person);
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("pers_1.dbf"))));
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("later.dbf"))));
    EXPECT_TRUE(QDir(f.root() + QStringLiteral("/tmp")).isEmpty());
}

TEST_F(Archives, AFailingArchiverKeepsTheOldBackupAndSaysSo)
{
    ScriptedPrompts ok;
    ok.answer(true).acknowledge();
    // The good backup must be made before the failing script is installed, as it is the file whose
    // survival is tested.
    organisation::za7_Do(f.folder());
    const QByteArray old = bytes(backup());
    // Without this, a missing backup before and after would compare as equal.
    ASSERT_FALSE(old.isEmpty());

    failingArchiver(f);
    ScriptedPrompts prompts;
    prompts.answer(true).acknowledge();
    organisation::za7_Do(f.folder());
    const QStringList said = prompts.messages().value(0);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first(), QStringLiteral("Резервная копия базы данных НЕ создана!"));
    EXPECT_TRUE(said.join(u'\n').contains(QStringLiteral("No space left on device"))) << said.join(u'|').toStdString();
    EXPECT_EQ(bytes(backup()), old);
    // One file in the folder means that the failed attempt left no partial archive beside the old
    // one.
    EXPECT_EQ(QDir(f.root() + QStringLiteral("/archive")).entryList(QDir::Files), QStringList{QStringLiteral("Arch_12.7z")});
}

TEST_F(Archives, ARefusedRestoreLeavesTheTablesByteForByteAndTheProgramRunning)
{
    ScriptedPrompts ok;
    ok.answer(true).acknowledge();
    organisation::za7_Do(f.folder());
    const QByteArray whole = bytes(backup());
    const QByteArray serv = bytes(f.file(QStringLiteral("serv.dbf")));
    QByteArray table = serv;

    const QString head = QStringLiteral("Восстановление информации НЕВОЗМОЖНО! ");
    const QString damaged = QStringLiteral("Резервная копия испорчена.");
    const QString foreign = QStringLiteral("Резервная копия не содержит таблиц программы.");
    // Each case spoils the backup or the archiver and names the reason expected as the third line
    // of the message. The failing archiver comes last because its script is not removed again and
    // would affect the cases after it.
    const struct {
        const char* what;
        std::function<void()> make;
        QString line;
    } cases[] = {
        {"no backup", [&] { QFile::remove(backup()); }, QStringLiteral("Отсутствует  резервная   копия.")},
        {"not an archive", [&] { QFile out(backup()); out.open(QIODevice::WriteOnly); out.write("not a 7z archive"); }, damaged},
        {"cut short", [&] { QFile out(backup()); out.open(QIODevice::WriteOnly); out.write(whole.left(whole.size() / 2)); }, damaged},
        {"another program's tables", [&] { makeArchive(backup(), {{QStringLiteral("dbf/serv.dbf"), serv}}); }, foreign},
        {"a table outside dbf", [&] {
             // f_tab12.dbf lies where it belongs but serv.dbf is one folder too deep, and one such
             // entry is enough for the whole archive to be refused as foreign.
             makeArchive(backup(), {{QStringLiteral("dbf/f_tab12.dbf"), bytes(f.file(QStringLiteral("f_tab12.dbf")))},
                 {QStringLiteral("dbf/sub/serv.dbf"), serv}});
         }, foreign},
        {"a table that does not open", [&] {
             QMap<QString, QByteArray> files;
             // The set of tables is complete and correctly placed except for one, so the refusal
             // must come from the contents of that table and not from its name.
             for (const QString& name : QDir(f.dbf()).entryList({QStringLiteral("*.dbf"), QStringLiteral("*.fpt")}, QDir::Files))
                 files.insert(QStringLiteral("dbf/") + name, bytes(f.file(name)));
             // The letter g is not a hexadecimal digit, so the escape stops at 03 and the literal
             // has the 8 bytes stated. A text starting with a to f or a digit would be drawn into
             // the escape.
             files[QStringLiteral("dbf/person.dbf")] = QByteArray("\x03garbage", 8);
             makeArchive(backup(), files);
         }, damaged},
        {"a failing archiver", [&] { failingArchiver(f); }, damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The good backup is set aside here and put back at the end of the loop, so each case
        // starts from the same archive.
        QFile::copy(backup(), backup() + QStringLiteral(".keep"));
        c.make();
        // Taken after the case was prepared, so a difference found later can only come from the
        // restore.
        const auto before = snapshot(f.dbf());
        ScriptedPrompts prompts;
        QList<int> ended;
        const QStringList said = restore(prompts, ended);
        // The checks below read the first three lines and call last(), which needs a list that is
        // not empty.
        ASSERT_GE(said.size(), 3);
        EXPECT_EQ(said.mid(0, 3), (QStringList{head, QStringLiteral(" "), c.line}));
        // With no backup at all the message does not end with the line saying that the data are
        // unchanged.
        if (c.line != QStringLiteral("Отсутствует  резервная   копия.")) {
            EXPECT_EQ(said.last(), QStringLiteral("Данные не изменены."));
        }
        EXPECT_TRUE(ended.isEmpty());
        EXPECT_EQ(snapshot(f.dbf()), before);
        EXPECT_TRUE(QDir(f.root() + QStringLiteral("/tmp")).isEmpty());
        // rename does not overwrite an existing file, so the spoiled backup must be removed first.
        QFile::remove(backup());
        QFile::rename(backup() + QStringLiteral(".keep"), backup());
    }
}

TEST_F(Archives, TheRestoreTakesOnlyTheTablesAndMemoFilesOfDbf)
{
    QMap<QString, QByteArray> files;
    // Starting from the full set of real tables makes the archive acceptable, so that the three
    // foreign files are the one thing being tested.
    for (const QString& name : QDir(f.dbf()).entryList({QStringLiteral("*.dbf"), QStringLiteral("*.fpt")}, QDir::Files))
        files.insert(QStringLiteral("dbf/") + name, bytes(f.file(name)));
    files.insert(QStringLiteral("dbf/person.idx"), QByteArray("index"));
    files.insert(QStringLiteral("dbf/pechlib.sab"), QByteArray("template"));
    files.insert(QStringLiteral("dbf/libpechlib.so"), QByteArray("library"));
    makeArchive(backup(), files);
    ScriptedPrompts prompts;
    QList<int> ended;
    const QStringList said = restore(prompts, ended);
    // The message has blank lines between its parts: heading, blank, archive name, blank, result.
    // The result is therefore at index 4.
    EXPECT_EQ(said.value(4), QStringLiteral("УСПЕШНО проведено!")) << said.join(u'|').toStdString();
    for (const char* left : {"person.idx", "pechlib.sab", "libpechlib.so"})
        EXPECT_FALSE(QFile::exists(f.file(QString::fromLatin1(left)))) << left;
}

class TransferFile : public Archives {
protected:
    // Exp_File with the save dialog answered by `chosen`; the messages shown.
    QList<ScriptedPrompts::Shown> write(const QString& chosen, bool succeeds = true) const
    {
        ScriptedPrompts prompts;
        // The offer of a file name is acknowledged first, then the save dialog returns the chosen
        // path; an empty path stands for a cancelled dialog.
        prompts.acknowledge().saveFile(chosen);
        // A cancelled save ends without a closing message, so queueing an acknowledgement for it
        // would leave an answer unused.
        if (!chosen.isEmpty())
            prompts.acknowledge();
        organisation::Exp_File(f.folder(), year, cod);
        // The flag succeeds has no part in the check; it is only printed if the count is wrong.
        EXPECT_EQ(prompts.messages().size(), chosen.isEmpty() ? 1 : 2) << succeeds;
        // The result holds the dialog as well as the messages: 0 is the offer, 1 the save dialog
        // and 2 the closing message, if there is one.
        return prompts.shown();
    }

    QStringList tmpFiles() const { return QDir(f.root() + QStringLiteral("/tmp")).entryList(QDir::Files); }
};

TEST_F(TransferFile, HoldsTheRowsOfTheOrganisationYearUnderTmp)
{
    organisationYear();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("F106_m13.7z"));
    const auto shown = write(chosen);
    EXPECT_EQ(shown.value(0).lines, QStringList{QStringLiteral("Предлагаем создать файл с именем: archive\\F106_m13.7z")});
    EXPECT_EQ(shown.value(1).title, QStringLiteral("Файл:"));
    // The dialog opens on the offered name in the archive folder, although the user then picks a
    // path elsewhere.
    EXPECT_EQ(shown.value(1).lines.value(0), f.root() + QStringLiteral("/archive/F106_m13.7z"));
    EXPECT_EQ(shown.value(2).lines,
        (QStringList{QStringLiteral("Файл передачи информации с полным именем:"), QStringLiteral(" "), chosen, QStringLiteral(" "),
            QStringLiteral("успешно создан!")}));
    // No register, no table without rows of the year (idk_int), no memo or index file.
    EXPECT_EQ(entries(f, chosen),
        (QStringList{QStringLiteral("tmp/common.dbf"), QStringLiteral("tmp/idk_ext.dbf"), QStringLiteral("tmp/per_dose.dbf"),
            QStringLiteral("tmp/pers_1.dbf"), QStringLiteral("tmp/person.dbf"), QStringLiteral("tmp/serv.dbf"),
            QStringLiteral("tmp/serv_c.dbf")}));
    // The extracts are written under tmp to be packed and must be gone once the archive exists.
    EXPECT_TRUE(tmpFiles().isEmpty());
}

TEST_F(TransferFile, AnOrganisationYearWithoutStaffStillCarriesItsCardAndIdentity)
{
    f.append(QStringLiteral("common"), row(year, cod, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("x.7z"));
    // An archive of that name is replaced, not added to.
    makeArchive(chosen, {{QStringLiteral("tmp/person.dbf"), QByteArray("old")}});
    write(chosen);
    // Had the earlier archive been added to, tmp/person.dbf would appear here as a fourth entry.
    EXPECT_EQ(entries(f, chosen),
        (QStringList{QStringLiteral("tmp/common.dbf"), QStringLiteral("tmp/serv.dbf"), QStringLiteral("tmp/serv_c.dbf")}));
}

TEST_F(TransferFile, ANameThatLooksLikeASwitchOrAPatternIsAFileName)
{
    organisationYear();
    // On a 7za command line these would mean the switch that deletes files after packing, a
    // wildcard, and a file holding a list of names.
    for (const char* name : {"-sdel.7z", "*.7z", "@list"}) {
        QTemporaryDir elsewhere; // alone there: a listing of "*.7z" finds only it
        const QString chosen = elsewhere.filePath(QString::fromLatin1(name));
        write(chosen);
        // Two of the names already have an extension and are kept; @list has none and becomes
        // @list.7z.
        const QString file = QString::fromLatin1(name).contains(u'.') ? chosen : chosen + QStringLiteral(".7z");
        EXPECT_TRUE(QFile::exists(file)) << name;
        EXPECT_EQ(entries(f, file).size(), 7) << name;
        // A single file shows that the name was neither expanded nor split into several outputs.
        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files).size(), 1) << name;
    }
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("person.dbf"))));
}

TEST_F(TransferFile, ACancelledSaveLeavesTheExtractsInTmp)
{
    organisationYear();
    write(QString());
    // The extraction has already run by the time the dialog is cancelled, and its files stay under
    // tmp, unlike after a pack that succeeds or fails.
    EXPECT_TRUE(tmpFiles().contains(QStringLiteral("person.dbf")));
    EXPECT_TRUE(QDir(f.root() + QStringLiteral("/archive")).entryList(QDir::Files).isEmpty());
}

TEST_F(TransferFile, AFailingArchiverKeepsTheChosenFileAndSaysSo)
{
    organisationYear();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("F106_m13.7z"));
    // The first write uses the working archiver and produces the file that the failing one must
    // then leave alone.
    write(chosen);
    const QByteArray old = bytes(chosen);
    failingArchiver(f);
    const auto shown = write(chosen, false);
    const QStringList said = shown.value(2).lines;
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first(), QStringLiteral("Файл передачи информации НЕ создан!"));
    EXPECT_EQ(bytes(chosen), old);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("F106_m13.7z")});
    EXPECT_TRUE(tmpFiles().isEmpty());
}

// Every file call of the extraction and the pack failing in turn, once and for
// good, and a kill before each: the chosen file is the old archive or the whole
// new one, the message says which, and no table changes.
TEST_F(TransferFile, EveryFailureLeavesTheOldArchiveOrTheWholeNewOneAndSaysWhich)
{
    organisationYear();
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("F106_m13.7z"));
    // The old archive is made with a single entry, so it cannot be taken for the new one with
    // seven.
    makeArchive(chosen, {{QStringLiteral("tmp/person.dbf"), QByteArray("old")}});
    const QByteArray old = bytes(chosen);
    // The tables and memo files, by name (the store may rebuild an index at will).
    const auto tablesNow = [&] {
        QMap<QString, QByteArray> files = snapshot(f.dbf());
        // keys() returns a separate list, so entries can be removed from the map while the loop
        // runs.
        for (const QString& name : files.keys()) {
            if (!name.endsWith(u".dbf") && !name.endsWith(u".fpt"))
                files.remove(name);
        }
        return files;
    };
    const QMap<QString, QByteArray> tables = tablesNow();
    const QString head = QStringLiteral("Файл передачи информации НЕ создан!");
    const organisation::TransferArchive archive(f.folder(), kit::Archiver(f.folder()));
    // Filled by the run step and read by the check step, so it has to outlive both lambdas.
    shared::Outcome outcome;
    testing_support::sweepFaults(testing_support::FaultSweep{
        .prepare =
            [&] {
                // An interrupted run can leave extracts under tmp or a half-written .new file
                // beside the target; both are cleared so that each run starts alike.
                QDir(f.root() + QStringLiteral("/tmp")).removeRecursively();
                QDir().mkpath(f.root() + QStringLiteral("/tmp"));
                QFile::remove(chosen);
                QFile::remove(chosen + QStringLiteral(".new"));
                QFile out(chosen);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(old);
            },
        .run =
            [&] {
                // A failure inside the lambda becomes an outcome whose first line is head, which
                // is what the check step compares.
                outcome = shared::Outcome::of(f.folder(), head, [&] {
                    archive.extract(year, cod);
                    archive.write(chosen);
                    return shared::Outcome::success({QStringLiteral("успешно создан!")});
                });
                return outcome.done();
            },
        .restart = [] {},
        .check =
            [&](bool said, bool killed) {
                // A missing file reads as empty and so counts as replaced; the entry count that
                // follows then fails, so losing the old archive does not pass unnoticed.
                const bool replaced = bytes(chosen) != old;
                if (replaced) {
                    EXPECT_EQ(entries(f, chosen).size(), 7);
                }
                // Compared inside EXPECT_TRUE so that a failure does not print the bytes of whole
                // tables.
                EXPECT_TRUE(tablesNow() == tables);
                // A killed run had no chance to report anything, so only the state of the files is
                // judged for it.
                if (killed)
                    return;
                EXPECT_EQ(replaced, said) << outcome.lines.join(u'|').toStdString();
                EXPECT_EQ(outcome.lines.value(0), said ? QStringLiteral("успешно создан!") : head);
                // When the fault is permanent, removing the temporary file can fail as well, so
                // leftovers are looked for only after a single fault.
                if (!testing_support::failingForGood()) {
                    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("F106_m13.7z")});
                }
            },
    });
}

// As a user of the running program: the register's button writes the archive
// of its current organisation-year and the register comes back on it; the
// menu's backup and restore, the restore ending the program.
TEST_F(TransferFile, TheRunningProgramWritesTheArchiveBacksUpAndRestores)
{
    organisationYear();
    organisation::Program program(f.root());
    program.start();
    program.preparePass(program.state().gnfin);
    const auto menu = [&](const char* name) {
        program.window().menuBar()->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    };

    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("F106_m13.7z"));
    ScriptedPrompts prompts;
    // In order: yes to creating the file, closing the offered name, the path for the save dialog,
    // and closing the success message.
    prompts.answer(true).acknowledge().saveFile(chosen).acknowledge();
    QString back;
    // Registered before the menu action, since the register is modal and its own event loop holds
    // up the calls that follow until it closes.
    testing_support::whenModal([&](QWidget* reg) {
        testing_support::child<QPushButton>(reg, QStringLiteral("transfer"))->click();
        // Read before exit is clicked, while it can still show whether the register came back
        // after the archive was written.
        back = reg->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        testing_support::child<QPushButton>(reg, QStringLiteral("exit"))->click();
    });
    program.run([&] { menu("Org_Br12"); });
    EXPECT_EQ(prompts.shown().value(0).lines.value(3), QStringLiteral("Создать файл передачи?"));
    EXPECT_EQ(prompts.messages().value(1).value(4), QStringLiteral("успешно создан!"));
    EXPECT_EQ(entries(f, chosen).size(), 7);
    EXPECT_EQ(back, QStringLiteral("shown"));
    EXPECT_EQ(program.state().gccodpr, QStringLiteral("781iQ")); // put back

    prompts.answer(true).acknowledge();
    program.run([&] { menu("7za_Do"); });
    EXPECT_TRUE(QFile::exists(backup()));
    // A fifth person row, added after the backup; the restore must take it away again.
    f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("name"), QStringLiteral("После копии")}}));
    prompts.answer(true).acknowledge();
    program.run([&] { menu("7za_Re"); });
    EXPECT_EQ(prompts.messages().last().value(4), QStringLiteral("УСПЕШНО проведено!"));
    EXPECT_EQ(program.state().gnfin, 0);
    // Two staff, one person of another organisation and one of another year make four, the count
    // at the time of the backup.
    EXPECT_EQ(f.rows(QStringLiteral("person")).size(), 4);
    // An answer left in the queue would mean that a prompt expected above was not shown.
    EXPECT_FALSE(prompts.pending());
}

TEST(TransferFileName, TakesTheYearTypeAndTheCodesLastTwoCharacters)
{
    // From 2006 come the digits 06, from 781iQmp00013 the letter m after the first five characters
    // and the final 13. The second code ends in 00113 and still gives 13, so two codes of one type
    // can be offered the same name.
    EXPECT_EQ(organisation::TransferArchive::offeredName(QStringLiteral("2006"), QStringLiteral("781iQmp00013")),
        QStringLiteral("archive/F106_m13.7z"));
    EXPECT_EQ(organisation::TransferArchive::offeredName(QStringLiteral("2006"), QStringLiteral("781iQcp00113")),
        QStringLiteral("archive/F106_c13.7z"));
}

} // namespace
