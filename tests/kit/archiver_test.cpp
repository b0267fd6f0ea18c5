#include "kit/archiver.h"

#include "kit/archive_error.h"
#include "kit/archive_stopped.h"
#include "kit/qt_prompts.h"
#include "kit/safe_unpack.h"
#include "scripted_prompts.h"
#include "temp_program_folder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>

#include <limits>

#include <gtest/gtest.h>

using testing_support::TempProgramFolder;

namespace {

// Runs 7za itself, to make archives the program would never write.
void raw7za(const QString& workDir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral("7za"), args);
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString() << p.readAllStandardError().toStdString();
}

QStringList filesUnder(const QString& dir)
{
    QStringList out;
    const QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        out.append(fi.fileName());
    return out;
}

class ArchiverTest : public testing::Test {
protected:
    TempProgramFolder dir;
    kit::Archiver archiver{dir.folder()};
    QString outside = dir.file(QStringLiteral("wrk/outside"));
    QString staging = dir.file(QStringLiteral("wrk/staging"));
    QString archive = dir.file(QStringLiteral("archive/in.7z"));

    void SetUp() override
    {
        ASSERT_FALSE(archiver.program().isEmpty());
        QDir().mkpath(outside);
    }
    QStringList safeUnpack(const kit::SafeUnpack::Expected& expected = {})
    {
        return kit::SafeUnpack(archiver).unpack(archive, staging, dir.folder().tmp(), expected);
    }
    // A stand-in for 7za running `script`, with tmp/serv.dbf to pack and an old archive in place.
    QString standIn(const QByteArray& script) const
    {
        const QString program = dir.write(QStringLiteral("wrk/7za"), script);
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        dir.write(QStringLiteral("tmp/serv.dbf"), "serv");
        dir.write(QStringLiteral("archive/in.7z"), old);
        return program;
    }
    const QByteArray old = "old archive";
};

TEST_F(ArchiverTest, PacksProgramPathsUnderTheirRelativeNames)
{
    dir.write(QStringLiteral("tmp/serv.dbf"), "serv");
    dir.write(QStringLiteral("tmp/common.fpt"), QByteArray(70000, 'x'));
    archiver.pack(archive, {QStringLiteral("tmp\\serv.dbf"), QStringLiteral("TMP\\Common.FPT")});

    QStringList paths;
    for (const kit::ArchiveEntry& e : archiver.list(archive))
        paths.append(e.path);
    EXPECT_EQ(paths, (QStringList{QStringLiteral("tmp/common.fpt"), QStringLiteral("tmp/serv.dbf")}));
    archiver.test(archive);

    dir.folder().clearTmp();
    archiver.extract(archive, dir.root());
    EXPECT_EQ(TempProgramFolder::read(dir.file(QStringLiteral("tmp/serv.dbf"))), "serv");
    EXPECT_EQ(TempProgramFolder::read(dir.file(QStringLiteral("tmp/common.fpt"))).size(), 70000);
}

TEST_F(ArchiverTest, MasksTakeFilesWhateverTheirCaseAndANewPackReplacesTheOldArchive)
{
    dir.write(QStringLiteral("tmp/serv.dbf"), "s");
    dir.write(QStringLiteral("tmp/COMMON.DBF"), "c");
    dir.write(QStringLiteral("tmp/common.fpt"), "m");
    dir.write(QStringLiteral("tmp/notes.txt"), "n");
    auto paths = [&] {
        QStringList out;
        for (const kit::ArchiveEntry& e : archiver.list(archive))
            out.append(e.path);
        return out;
    };
    archiver.pack(archive, {QStringLiteral("tmp\\*.dbf"), QStringLiteral("tmp\\*.fpt")});
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("tmp/COMMON.DBF"), QStringLiteral("tmp/common.fpt"), QStringLiteral("tmp/serv.dbf")}));

    // Nothing of the earlier archive survives in the next one.
    archiver.pack(archive, {QStringLiteral("tmp\\serv.dbf"), QStringLiteral("tmp\\*.idx")});
    EXPECT_EQ(paths(), QStringList{QStringLiteral("tmp/serv.dbf")});

    // A failed pack leaves the archive that was there.
    EXPECT_THROW(archiver.pack(archive, {QStringLiteral("tmp\\*.idx")}), kit::ArchiveError);
    EXPECT_EQ(paths(), QStringList{QStringLiteral("tmp/serv.dbf")});
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".new")));
}

TEST_F(ArchiverTest, FailuresCarryTheArchiversMessage)
{
    EXPECT_THROW(archiver.pack(archive, {QStringLiteral("tmp\\missing.dbf")}), kit::ArchiveError);
    // What 7za itself says reaches the message.
    try {
        archiver.pack(archive, dir.root(), {QStringLiteral("tmp/missing.dbf")});
        FAIL() << "packing a missing file succeeded";
    } catch (const kit::ArchiveError& e) {
        EXPECT_EQ(e.file(), archive);
        EXPECT_TRUE(e.message().contains(QStringLiteral("7za"))) << e.text().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("missing.dbf")) || e.message().contains(QStringLiteral("No such file")))
            << e.text().toStdString();
    }
    EXPECT_THROW(archiver.list(dir.write(QStringLiteral("archive/text.7z"), "not an archive")), kit::ArchiveError);
    EXPECT_THROW(kit::Archiver(dir.folder(), QString()).test(archive), kit::ArchiveError);
}

TEST_F(ArchiverTest, TheProgramFoldersOwn7zaComesFirst)
{
    const QString own = dir.write(QStringLiteral("7za"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(kit::Archiver::locate(dir.folder()), QStandardPaths::findExecutable(QStringLiteral("7za")))
        << "a file that is not executable is not taken";
    QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(kit::Archiver::locate(dir.folder()), own);
}

TEST_F(ArchiverTest, ATestedPackReplacesTheArchiveOnlyWhenTheNewOnePassesItsTest)
{
    // An archiver whose archives never pass their test.
    const QString broken = standIn("#!/bin/sh\n[ \"$1\" = a ] && echo junk > \"$5\" && exit 0\nexit 2\n");

    const kit::Archiver unchecked(dir.folder(), broken);
    EXPECT_THROW(unchecked.pack(archive, {QStringLiteral("tmp/serv.dbf")}, kit::PackCheck::Test), kit::ArchiveError);
    EXPECT_EQ(TempProgramFolder::read(archive), old);
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".new")));

    unchecked.pack(archive, {QStringLiteral("tmp/serv.dbf")});
    EXPECT_EQ(TempProgramFolder::read(archive), "junk\n");
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".new")));

    archiver.pack(archive, {QStringLiteral("tmp/serv.dbf")}, kit::PackCheck::Test);
    archiver.test(archive);
}

// An archiver that starts its archive and never finishes: killed when the user
// cancels its wait or when it outlasts its limit, leaving the old archive.
TEST_F(ArchiverTest, ARunCancelledOrPastItsLimitIsKilledAndLeavesTheOldArchive)
{
    kit::Archiver hanging(dir.folder(), standIn("#!/bin/sh\n[ \"$1\" = a ] && echo part > \"$5\"\nexec sleep 60\n"));

    struct Case {
        const char* what;
        bool cancel;
        QString said;
    };
    for (const Case& c : {Case{"past its limit", false, QStringLiteral("архиватор 7za не закончил работу за 1 с и остановлен")},
             Case{"cancelled", true, QStringLiteral("работа архиватора 7za отменена")}}) {
        SCOPED_TRACE(c.what);
        testing_support::ScriptedPrompts prompts;
        if (c.cancel)
            prompts.cancelProgress();
        hanging.setTimeLimit(c.cancel ? kit::Archiver::kDefaultTimeLimit : std::chrono::milliseconds(300));
        try {
            hanging.pack(archive, {QStringLiteral("tmp/serv.dbf")});
            ADD_FAILURE() << "not stopped";
        } catch (const kit::ArchiveStopped& e) {
            EXPECT_EQ(e.cancelled(), c.cancel);
            EXPECT_EQ(e.message(), c.said);
            EXPECT_EQ(e.file(), archive);
        }
        ASSERT_EQ(prompts.progressShown().size(), 1);
        EXPECT_EQ(prompts.progressShown().first(),
            (QStringList{QStringLiteral("Работает архиватор 7za:"), QStringLiteral("archive\\in.7z"), QStringLiteral("Пожалуйста,  подождите!")}));
        EXPECT_EQ(TempProgramFolder::read(archive), old);
        EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".new")));
    }
}

// The program's own wait: shown while 7za runs, its "Отмена" stops it.
TEST_F(ArchiverTest, TheWaitOnTheScreenShowsAndItsCancelStopsTheArchiver)
{
    const QString slow = standIn("#!/bin/sh\nexec sleep 60\n");
    kit::QtPrompts qt;
    kit::Prompts::Install install(qt);
    QString shown;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<QProgressDialog*>(w);
            if (!wait || !wait->isVisible())
                continue;
            shown = wait->labelText();
            if (auto* cancel = wait->findChild<QPushButton*>())
                cancel->click();
        }
    });
    user.start(100);
    try {
        kit::Archiver(dir.folder(), slow).test(archive);
        ADD_FAILURE() << "not stopped";
    } catch (const kit::ArchiveStopped& e) {
        EXPECT_TRUE(e.cancelled());
    }
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Работает архиватор 7za:"))) << shown.toStdString();
}

TEST_F(ArchiverTest, TakeKeepsTheNamesAskedForUnderTheirGivenCase)
{
    TempProgramFolder src;
    src.write(QStringLiteral("tmp/All_Org2.DBF"), "register");
    src.write(QStringLiteral("tmp/serv.dbf"), "serv");
    src.write(QStringLiteral("tmp/notes.txt"), "skip me");
    raw7za(src.root(), {QStringLiteral("a"), archive, QStringLiteral("tmp")});

    const QStringList taken = kit::SafeUnpack(archiver).take(
        archive, {QStringLiteral("all_org2.dbf"), QStringLiteral("serv.dbf"), QStringLiteral("common.dbf")}, outside);
    EXPECT_EQ(taken.size(), 2);
    EXPECT_TRUE(taken.contains(QStringLiteral("all_org2.dbf")));
    EXPECT_EQ(filesUnder(outside), (QStringList{QStringLiteral("all_org2.dbf"), QStringLiteral("serv.dbf")}));
    EXPECT_EQ(TempProgramFolder::read(outside + QStringLiteral("/all_org2.dbf")), "register");

    // A refused archive leaves no staging folder behind either.
    QDir(outside).removeRecursively();
    src.write(QStringLiteral("dbf/other.dbf"), "x");
    raw7za(src.root(), {QStringLiteral("a"), archive, QStringLiteral("dbf")});
    EXPECT_THROW(kit::SafeUnpack(archiver).take(archive, {QStringLiteral("serv.dbf")}, outside), kit::ArchiveError);
    EXPECT_TRUE(filesUnder(outside).isEmpty()) << filesUnder(outside).join(u' ').toStdString();
}

TEST_F(ArchiverTest, SafeUnpackTakesOnlyExpectedPlainNamesWhateverTheSeparator)
{
    // A file literally named "tmp\common.dbf" is how 7za stores a Windows path.
    TempProgramFolder src;
    src.write(QStringLiteral("tmp\\common.dbf"), "common");
    src.write(QStringLiteral("tmp/serv.dbf"), "serv");
    src.write(QStringLiteral("tmp/readme.txt"), "skip me");
    raw7za(src.root(), {QStringLiteral("a"), archive, QStringLiteral("tmp\\common.dbf"), QStringLiteral("tmp")});
    dir.write(QStringLiteral("tmp/serv.dbf"), "old");

    QStringList taken = safeUnpack([](const QString& name) { return name.endsWith(QStringLiteral(".dbf")); });
    taken.sort();
    EXPECT_EQ(taken, (QStringList{QStringLiteral("common.dbf"), QStringLiteral("serv.dbf")}));
    EXPECT_EQ(filesUnder(dir.folder().tmp()), (QStringList{QStringLiteral("common.dbf"), QStringLiteral("serv.dbf")}));
    EXPECT_EQ(TempProgramFolder::read(dir.file(QStringLiteral("tmp/common.dbf"))), "common");
    EXPECT_EQ(TempProgramFolder::read(dir.file(QStringLiteral("tmp/serv.dbf"))), "serv");
    EXPECT_TRUE(filesUnder(staging).isEmpty());
}

TEST_F(ArchiverTest, SafeUnpackNeedsAnEmptyStagingFolder)
{
    TempProgramFolder src;
    src.write(QStringLiteral("tmp/serv.dbf"), "serv");
    raw7za(src.root(), {QStringLiteral("a"), archive, QStringLiteral("tmp")});
    dir.write(QStringLiteral("wrk/staging/left.dbf"), "x");
    EXPECT_THROW(safeUnpack(), kit::ArchiveError);
    EXPECT_TRUE(filesUnder(dir.folder().tmp()).isEmpty());
}

// An archiver whose listing claims any sizes; it writes what it is asked to extract.
class ListedSizes final : public kit::ArchiveTool {
public:
    explicit ListedSizes(kit::ArchiveListing listing) : listing_(std::move(listing)) {}
    void pack(const QString&, const QString&, const QStringList&, kit::PackCheck) const override {}
    void extract(const QString&, const QString& into, const QStringList& entries) const override
    {
        extracted = entries;
        for (const QString& entry : entries) {
            QDir(into).mkpath(QFileInfo(entry).path());
            QFile file(into + u'/' + entry);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    kit::ArchiveListing list(const QString&) const override { return listing_; }
    void test(const QString&) const override {}

    mutable QStringList extracted;

private:
    kit::ArchiveListing listing_;
};

TEST_F(ArchiverTest, OnlyTheExpectedEntriesAreExtractedAndOnlyWhenTheyFit)
{
    const qint64 free = QStorageInfo(dir.folder().tmp()).bytesAvailable();
    const auto entry = [](const char* path, qint64 size) { return kit::ArchiveEntry{QString::fromLatin1(path), {}, false, size}; };
    struct Case {
        const char* what;
        qint64 wanted;      // listed size of the expected entry
        qint64 limit;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {"small", 1000, kit::SafeUnpack::kDefaultLimit, nullptr},
        {"over the limit", 3000, 2000, "больше допустимого"},
        // Far more than the free space, whatever other programs write or free meanwhile.
        {"over the free space", free + (qint64(1) << 40), std::numeric_limits<qint64>::max(), "Недостаточно места на диске"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unwanted entry is far larger than anything: it counts for nothing.
        const ListedSizes tool({entry("tmp/serv.dbf", c.wanted), entry("tmp/bomb.bin", std::numeric_limits<qint64>::max() / 2)});
        kit::SafeUnpack unpack(tool);
        unpack.limitTo(c.limit);
        const QString into = dir.file(QStringLiteral("wrk/into"));
        QDir(into).removeRecursively();
        if (c.refusal) {
            try {
                unpack.take(archive, {QStringLiteral("serv.dbf")}, into);
                ADD_FAILURE() << "taken";
            } catch (const kit::ArchiveError& e) {
                EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusal))) << e.text().toStdString();
            }
            EXPECT_TRUE(tool.extracted.isEmpty());
        } else {
            EXPECT_EQ(unpack.take(archive, {QStringLiteral("serv.dbf")}, into), QStringList{QStringLiteral("serv.dbf")});
            EXPECT_EQ(tool.extracted, QStringList{QStringLiteral("tmp/serv.dbf")});
        }
    }
}

TEST_F(ArchiverTest, The7zaExtractsOnlyTheNamedEntries)
{
    TempProgramFolder src;
    src.write(QStringLiteral("tmp\\common.dbf"), "common");
    src.write(QStringLiteral("tmp/serv.dbf"), "serv");
    src.write(QStringLiteral("tmp/big.bin"), QByteArray(1 << 20, 'x'));
    raw7za(src.root(), {QStringLiteral("a"), archive, QStringLiteral("tmp\\common.dbf"), QStringLiteral("tmp")});
    archiver.extract(archive, staging, {QStringLiteral("tmp\\common.dbf"), QStringLiteral("tmp/serv.dbf")});
    QStringList got = filesUnder(staging);
    got += filesUnder(staging + QStringLiteral("/tmp"));
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("serv.dbf"), QStringLiteral("tmp"), QStringLiteral("tmp\\common.dbf")}));
}

// Hostile and damaged archives made with the real 7za: each is refused whole.
struct HostileCase {
    const char* name;
    QList<std::pair<const char*, QByteArray>> files; // made under the source folder
    const char* cwd;                                 // where 7za runs, under the source folder
    QStringList args;                                // 7za arguments after "a <archive>"
    void (*damage)(const QString& archive) = nullptr;
};

class SafeUnpackRefuses : public ArchiverTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(SafeUnpackRefuses, AndLeavesNothingBehind)
{
    const HostileCase& c = GetParam();
    TempProgramFolder src;
    for (const auto& [name, content] : c.files)
        src.write(QString::fromUtf8(name), content);
    QFile::link(QStringLiteral("/etc/passwd"), src.file(QStringLiteral("tmp/link.dbf")));
    QStringList args = c.args;
    for (QString& a : args)
        a.replace(QStringLiteral("@SRC@"), src.root());
    raw7za(src.file(QString::fromUtf8(c.cwd)), QStringList{QStringLiteral("a"), archive} + args);
    if (c.damage)
        c.damage(archive);

    EXPECT_THROW(safeUnpack(), kit::ArchiveError);
    EXPECT_TRUE(filesUnder(dir.folder().tmp()).isEmpty()) << filesUnder(dir.folder().tmp()).join(u' ').toStdString();
    EXPECT_TRUE(filesUnder(staging).isEmpty()) << filesUnder(staging).join(u' ').toStdString();
    EXPECT_TRUE(filesUnder(outside).isEmpty());
}

void truncate(const QString& archive)
{
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
}

void corrupt(const QString& archive)
{
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(40);
    f.write(QByteArray(8, '\xA5'));
}

const QByteArray kBig(20000, 'q');
const QString kSpf = QStringLiteral("-spf");

INSTANTIATE_TEST_SUITE_P(
    Archives, SafeUnpackRefuses,
    testing::Values(
        HostileCase{"AbsolutePath", {{"tmp/serv.dbf", "s"}}, "", {kSpf, QStringLiteral("@SRC@/tmp/serv.dbf")}},
        HostileCase{"DotDot", {{"tmp/serv.dbf", "s"}, {"wrk/outside/evil.dbf", "e"}}, "tmp",
                    {kSpf, QStringLiteral("serv.dbf"), QStringLiteral("../wrk/outside/evil.dbf")}},
        HostileCase{"SymbolicLink", {{"tmp/serv.dbf", "s"}}, "", {QStringLiteral("-snl"), QStringLiteral("tmp")}},
        HostileCase{"OtherFolder", {{"tmp/serv.dbf", "s"}, {"dbf/serv.dbf", "s"}}, "", {QStringLiteral("tmp/serv.dbf"), QStringLiteral("dbf")}},
        HostileCase{"NoFolder", {{"tmp/serv.dbf", "s"}}, "tmp", {QStringLiteral("serv.dbf")}},
        HostileCase{"SubFolder", {{"tmp/sub/serv.dbf", "s"}}, "", {QStringLiteral("tmp/sub")}},
        HostileCase{"CaseTwins", {{"tmp/serv.dbf", "s"}, {"tmp/SERV.DBF", "S"}}, "",
                    {QStringLiteral("tmp/serv.dbf"), QStringLiteral("tmp/SERV.DBF")}},
        HostileCase{"Truncated", {{"tmp/serv.dbf", kBig}}, "", {QStringLiteral("tmp/serv.dbf")}, truncate},
        HostileCase{"CorruptedData", {{"tmp/serv.dbf", kBig}}, "", {QStringLiteral("tmp/serv.dbf")}, corrupt},
        HostileCase{"NotSevenZip", {{"tmp/serv.dbf", "s"}}, "", {QStringLiteral("-tzip"), QStringLiteral("tmp/serv.dbf")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Listings 7za cannot easily be made to produce (Windows archives).
struct ListingCase {
    const char* path;
    const char* attributes;
    bool folder;
    bool accepted;
};

TEST(SafeUnpackCheck, JudgesEachEntry)
{
    const ListingCase cases[] = {
        {"tmp\\common.dbf", "A", false, true},
        {"TMP/serv.dbf", "A -rw-r--r--", false, true},
        {"tmp", "D", true, true},
        {"tmp\\", "D drwxr-xr-x", true, true},
        {"C:\\tmp\\common.dbf", "A", false, false},
        {"\\tmp\\common.dbf", "A", false, false},
        {"tmp\\..\\common.dbf", "A", false, false},
        {"tmp/..", "A", false, false},
        {"common.dbf", "A", false, false},
        {"dbf", "D", true, false},
        {"tmp\\sub\\x.dbf", "A", false, false},
        {"tmp/link.dbf", "A lrwxrwxrwx", false, false},
        {"tmp/fifo.dbf", "A prw-r--r--", false, false},
        {"tmp/dev.dbf", "A crw-r--r--", false, false},
        {"tmp/a\nPath = b.dbf", "A", false, false},
        {"tmp\\junction.dbf", "AL", false, false},
        {"tmp\\ok.dbf", "RHSA", false, true},
    };
    kit::Archiver archiver{kit::ProgramFolder(QDir::tempPath())};
    const kit::SafeUnpack unpack(archiver);
    for (const ListingCase& c : cases) {
        const kit::ArchiveListing listing{{QString::fromUtf8(c.path), QString::fromUtf8(c.attributes), c.folder}};
        bool accepted = true;
        try {
            unpack.check(QStringLiteral("a.7z"), listing, {});
        } catch (const kit::ArchiveError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.path;
    }
}

TEST(ArchiverListing, ParsesEntriesAfterTheArchivesOwnBlock)
{
    const QString out = QStringLiteral(
        "Path = /x/in.7z\nType = 7z\n\n----------\nPath = tmp\nSize = 0\nAttributes = D drwxr-xr-x\n\n"
        "Path = tmp/a b.dbf\nSize = 123\nAttributes = A -rw-r--r--\nCRC = 1\n\n");
    const kit::ArchiveListing l = kit::Archiver::parseListing(out);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].path, QStringLiteral("tmp"));
    EXPECT_TRUE(l[0].folder);
    EXPECT_EQ(l[1].path, QStringLiteral("tmp/a b.dbf"));
    EXPECT_EQ(l[1].size, 123);
    EXPECT_FALSE(l[1].folder);
}

} // namespace
