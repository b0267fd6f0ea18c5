#include "kit/program_folder.h"

#include "kit/folder_error.h"
#include "kit/folder_lock.h"
#include "temp_program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempProgramFolder;

namespace {

TEST(ProgramFolderPath, FindsFilesAndFoldersWhateverTheirCase)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("dbf/SERV.DBF"), "x");
    dir.write(QStringLiteral("dbf/Common.fpt"), "x");
    QDir().mkpath(dir.file(QStringLiteral("Tmp2/Sub")));
    struct Case {
        const char* programPath;
        const char* expected;
    } cases[] = {
        {"dbf\\serv.dbf", "dbf/SERV.DBF"},
        {"DBF/serv.DBF", "dbf/SERV.DBF"},
        {"dbf\\common.FPT", "dbf/Common.fpt"},
        {"tmp2\\sub\\new.dbf", "Tmp2/Sub/new.dbf"},
        {"dbf\\\\.\\missing.dbf", "dbf/missing.dbf"},
        {"tmp", "tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dir.folder().path(QString::fromUtf8(c.programPath)), dir.file(QString::fromUtf8(c.expected))) << c.programPath;
    EXPECT_TRUE(dir.folder().exists(u"DBF\\Serv.dbf"));
    EXPECT_FALSE(dir.folder().exists(u"dbf\\serv_c.dbf"));
}

TEST(ProgramFolderPath, RefusesPathsLeavingTheFolder)
{
    TempProgramFolder dir;
    for (QStringView p : {u"..\\x.dbf", u"dbf/../../x", u"/etc/passwd", u"C:\\x.dbf"})
        EXPECT_THROW(dir.folder().path(p), kit::FolderError) << p.toString().toStdString();
}

TEST(ProgramFolderFiles, RemovesByPatternEmptiesTmpAndCopies)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("tmp/a.dbf"), "a");
    dir.write(QStringLiteral("tmp/B.DBF"), "b");
    dir.write(QStringLiteral("tmp/a.fpt"), "m");
    dir.write(QStringLiteral("tmp/x.dbf.bak"), "k");
    EXPECT_EQ(dir.folder().removeMatching(u"TMP\\*.dbf"), 2);
    EXPECT_EQ(QDir(dir.folder().tmp()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("a.fpt"), QStringLiteral("x.dbf.bak")}));

    dir.write(QStringLiteral("tmp/sub/deep.txt"), "d");
    dir.folder().clearTmp();
    EXPECT_TRUE(QDir(dir.folder().tmp()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QDir(dir.folder().tmp()).exists());

    dir.write(QStringLiteral("dbf/serv.dbf"), "new");
    dir.write(QStringLiteral("tmp/serv.dbf"), "old, longer");
    dir.folder().copyFile(u"dbf\\serv.dbf", u"tmp\\serv.dbf");
    EXPECT_EQ(TempProgramFolder::read(dir.file(QStringLiteral("tmp/serv.dbf"))), "new");
    EXPECT_THROW(dir.folder().copyFile(u"dbf\\none.dbf", u"tmp\\none.dbf"), kit::FolderError);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("tmp/none.dbf"))));
}

TEST(FolderLock, ASecondProgramOnTheFolderIsRefused)
{
    TempProgramFolder dir;
    kit::FolderLock first(dir.folder());
    kit::FolderLock second(dir.folder());
    ASSERT_TRUE(first.acquire());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.message().contains(QStringLiteral("уже запущена"))) << second.message().toStdString();
    EXPECT_TRUE(second.message().contains(dir.root()));
    first.release();
    EXPECT_TRUE(second.acquire());
}

TEST(FolderLock, ALockLeftByAKilledProgramDoesNotBlock)
{
    TempProgramFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        kit::FolderLock lock(dir.folder());
        const char ok = lock.acquire() ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        for (;;)
            ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    kit::FolderLock mine(dir.folder());
    EXPECT_FALSE(mine.acquire());

    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(QFile::exists(dir.file(kit::FolderLock::fileName())));
    EXPECT_TRUE(mine.acquire()) << mine.message().toStdString();
}

} // namespace
