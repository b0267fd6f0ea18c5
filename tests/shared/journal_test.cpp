#include "shared/appended_tables.h"
#include "shared/file_swap.h"
#include "shared/journal.h"

#include "dbf/table.h"
#include "fault_sweep.h"
#include "kit/file_faults.h"
#include "kit/folder_error.h"
#include "temp_program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using testing_support::FaultSweep;
using testing_support::TempProgramFolder;

namespace {

using Files = QMap<QString, QByteArray>;

using Kind = shared::Journal::Settled::Kind;

// What the start said of the journal matches what the files are.
void expectSaidAsIs(Kind said, const Files& now, const Files& before, const Files& after)
{
    if (said == Kind::Completed)
        EXPECT_EQ(now, after) << "the start said it completed the operation";
    else if (said == Kind::Undone)
        EXPECT_EQ(now, before) << "the start said it undid the operation";
    else
        EXPECT_EQ(said, Kind::None) << "the start could not settle the journal";
}

// Every file of dbf, and whether a journal or set-aside originals are left.
Files state(const TempProgramFolder& dir)
{
    Files files;
    for (const QFileInfo& fi : QDir(dir.file(QStringLiteral("dbf"))).entryInfoList(QDir::Files))
        files.insert(fi.fileName(), TempProgramFolder::read(fi.filePath()));
    if (shared::Journal::foundIn(dir.folder()))
        files.insert(QStringLiteral("<journal>"), {});
    if (QDir(dir.file(QStringLiteral("originals"))).exists())
        files.insert(QStringLiteral("<originals>"), {});
    return files;
}

// Two tables, one with a memo file, and an index over the first.
class AppendedTablesTest : public testing::Test {
protected:
    void prepare()
    {
        dir = std::make_unique<TempProgramFolder>();
        dbf::Table a = dbf::Table::create(dir->file(QStringLiteral("dbf/a.dbf")),
            {{QStringLiteral("cod"), 'C', 6, 0}, {QStringLiteral("note"), 'M', 10, 0}});
        for (const char* cod : {"a1", "a2", "a3"})
            a.append({{QStringLiteral("cod"), QString::fromLatin1(cod)}, {QStringLiteral("note"), QStringLiteral("старый текст")}});
        a.openIndex(dir->file(QStringLiteral("dbf/a.idx")), QStringLiteral("cod"));
        a.close();
        dbf::Table b = dbf::Table::create(dir->file(QStringLiteral("dbf/b.dbf")), {{QStringLiteral("cod"), 'C', 6, 0}});
        b.append({{QStringLiteral("cod"), QStringLiteral("b1")}});
        b.close();
    }

    bool append() const
    {
        try {
            shared::AppendedTables tables(dir->folder(), u"dbf", QStringLiteral("Прием информации"));
            tables.run([&] {
                dbf::Table a = dbf::Table::open(tables.table(QStringLiteral("a")));
                a.append({{QStringLiteral("cod"), QStringLiteral("a0")}, {QStringLiteral("note"), QString(200, u'н')}});
                a.append({{QStringLiteral("cod"), QStringLiteral("a4")}, {QStringLiteral("note"), QStringLiteral("новый")}});
                a.close();
                dbf::Table b = dbf::Table::open(tables.table(QStringLiteral("B")));
                b.append({{QStringLiteral("cod"), QStringLiteral("b2")}});
            });
            return true;
        } catch (const kit::FileError& e) {
            message = e.message();
            return false;
        } catch (const dbf::Error& e) {
            message = e.text();
            return false;
        }
    }

    // The codes of a in the order of its index, as a form would see them.
    QStringList indexedCodes() const
    {
        dbf::Table a = dbf::Table::open(dir->file(QStringLiteral("dbf/a.dbf")));
        EXPECT_TRUE(a.warnings().isEmpty()) << a.warnings().join(u'|').toStdString();
        a.openIndex(dir->file(QStringLiteral("dbf/a.idx")), QStringLiteral("cod"));
        QStringList codes;
        for (bool more = a.first(); more; more = a.next())
            codes.append(a.text(u"cod").trimmed());
        return codes;
    }

    // The tables without their index, which the store may rebuild at will.
    Files tables() const
    {
        Files files = state(*dir);
        files.remove(QStringLiteral("a.idx"));
        return files;
    }

    std::unique_ptr<TempProgramFolder> dir;
    mutable QString message;
};

TEST_F(AppendedTablesTest, EveryFailureAndEveryKillLeavesTheTablesAsBeforeOrWhollyAsAfter)
{
    prepare();
    const Files before = tables();
    ASSERT_TRUE(append());
    const Files after = tables();
    ASSERT_NE(before, after);

    Kind settled = Kind::None;
    testing_support::sweepFaults(FaultSweep{
        .prepare = [&] { prepare(); },
        .run = [&] { return append(); },
        .restart = [&] { settled = shared::Journal::settle(dir->folder()).kind; },
        .check =
            [&](bool said, bool killed) {
                const Files now = tables();
                if (killed)
                    EXPECT_TRUE(now == before || now == after);
                else
                    EXPECT_EQ(now, said ? after : before) << message.toStdString();
                expectSaidAsIs(settled, now, before, after);
                // The index follows what the table holds, whichever it is.
                const QString codes = now == after ? QStringLiteral("a0 a1 a2 a3 a4") : QStringLiteral("a1 a2 a3");
                EXPECT_EQ(indexedCodes().join(u' '), codes);
            },
    });
}

TEST_F(AppendedTablesTest, TheStartUndoesAnUnfinishedAppendAndCompletesAFinishedOne)
{
    prepare();
    const Files before = tables();
    // Killed after the rows went in, before "done": the start cuts them back.
    kit::FileFaults::reset();
    ASSERT_TRUE(append());
    const int calls = kit::FileFaults::calls();
    prepare();
    kit::FileFaults::killAfter(calls - 4);
    append();
    kit::FileFaults::reset();
    ASSERT_TRUE(shared::Journal::foundIn(dir->folder()));
    shared::Journal::Settled settled = shared::Journal::settle(dir->folder());
    EXPECT_EQ(settled.kind, shared::Journal::Settled::Kind::Undone);
    EXPECT_EQ(settled.lines, (QStringList{QStringLiteral("Прерванная операция отменена:"), QStringLiteral("\"Прием информации\""),
                                 QStringLiteral("данные остались прежними.")}));
    EXPECT_EQ(tables(), before);

    // Killed once "done" was written, before the journal went (the last kill
    // that leaves one): the start finishes.
    for (int n = calls; n >= 0; --n) {
        prepare();
        kit::FileFaults::killAfter(n);
        append();
        kit::FileFaults::reset();
        if (shared::Journal::foundIn(dir->folder()))
            break;
    }
    settled = shared::Journal::settle(dir->folder());
    EXPECT_EQ(settled.kind, shared::Journal::Settled::Kind::Completed);
    EXPECT_EQ(settled.lines.first(), QStringLiteral("Прерванная операция завершена:"));
    EXPECT_EQ(indexedCodes().size(), 5);

    // Nothing to settle: nothing is said.
    EXPECT_EQ(shared::Journal::settle(dir->folder()).kind, shared::Journal::Settled::Kind::None);
}

// A power cut while "done" went in leaves a torn last line: it is no "done",
// and the undo is sound whatever the tables hold. Any other torn line is not
// a journal this program wrote, and stays for someone to look at.
TEST_F(AppendedTablesTest, ATornLastLineIsADoneCutShortAndTheStartUndoes)
{
    prepare();
    const Files before = tables();
    kit::FileFaults::reset();
    ASSERT_TRUE(append());
    const int calls = kit::FileFaults::calls();
    struct Case {
        QByteArray torn;
        Kind settled;
    };
    for (const Case& c : {Case{"d", Kind::Undone}, Case{"don", Kind::Undone}, Case{"done", Kind::Undone},
             Case{"cut\tdbf/a.d", Kind::Failed}}) {
        SCOPED_TRACE(c.torn.toStdString());
        // Killed with the rows in and the journal not yet saying done.
        prepare();
        kit::FileFaults::killAfter(calls - 4);
        append();
        kit::FileFaults::reset();
        ASSERT_TRUE(shared::Journal::foundIn(dir->folder()));
        {
            QFile file(shared::Journal::fileOf(dir->folder()));
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write(c.torn);
        }
        const shared::Journal::Settled settled = shared::Journal::settle(dir->folder());
        EXPECT_EQ(settled.kind, c.settled) << settled.lines.join(u'|').toStdString();
        if (c.settled == Kind::Undone) {
            EXPECT_EQ(tables(), before);
            EXPECT_FALSE(shared::Journal::foundIn(dir->folder()));
        } else {
            EXPECT_TRUE(shared::Journal::foundIn(dir->folder()));
        }
    }
}

// Three live files, one of them new, swapped under the journal.
class JournaledSwapTest : public testing::Test {
protected:
    void prepare()
    {
        dir = std::make_unique<TempProgramFolder>();
        moves.clear();
        for (const char* name : {"a", "b", "c"}) {
            const QString n = QString::fromLatin1(name);
            moves.append({dir->write(QStringLiteral("tmp/") + n, "new " + QByteArray(name)), dir->file(QStringLiteral("dbf/") + n)});
            if (n != u"c")
                dir->write(QStringLiteral("dbf/") + n, "old " + QByteArray(name));
        }
    }
    bool swap()
    {
        try {
            shared::FileSwap::replace(dir->folder(), moves, QStringLiteral("Восстановление из резервной копии"));
            return true;
        } catch (const kit::FolderError& e) {
            message = e.message();
            return false;
        }
    }

    std::unique_ptr<TempProgramFolder> dir;
    QList<shared::FileSwap::Move> moves;
    QString message;
};

TEST_F(JournaledSwapTest, EveryFailureAndEveryKillLeavesTheOldFilesOrTheNewOnes)
{
    const Files before{{QStringLiteral("a"), "old a"}, {QStringLiteral("b"), "old b"}};
    const Files after{{QStringLiteral("a"), "new a"}, {QStringLiteral("b"), "new b"}, {QStringLiteral("c"), "new c"}};
    bool sawKept = false;
    Kind settled = Kind::None;
    testing_support::sweepFaults(FaultSweep{
        .prepare =
            [&] {
                prepare();
                message.clear();
            },
        .run = [&] { return swap(); },
        .restart =
            [&] {
                // An undo that failed left the originals set aside and said where
                // (after success, what is left there is the start's to drop).
                if (!message.isEmpty() && QDirIterator(dir->file(QStringLiteral("originals")), QDir::Files, QDirIterator::Subdirectories).hasNext()) {
                    EXPECT_TRUE(message.contains(dir->file(QStringLiteral("originals")))) << message.toStdString();
                    sawKept = true;
                }
                settled = shared::Journal::settle(dir->folder()).kind;
            },
        .check =
            [&](bool said, bool killed) {
                const Files now = state(*dir);
                if (killed)
                    EXPECT_TRUE(now == before || now == after) << QStringList(now.keys()).join(u' ').toStdString();
                else
                    EXPECT_EQ(now, said ? after : before) << message.toStdString();
                expectSaidAsIs(settled, now, before, after);
            },
    });
    EXPECT_TRUE(sawKept);
}

} // namespace
