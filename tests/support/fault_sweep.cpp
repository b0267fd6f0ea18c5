#include "fault_sweep.h"

#include "kit/file_faults.h"
#include "kit/program_folder.h"
#include "scripted_prompts.h"
#include "shared/journal.h"
#include "shared/settle_journal.h"
#include "shared/unfinished_appends.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

namespace {
bool forGood = false;
} // namespace

bool failingForGood()
{
    return forGood;
}

int sweepFaults(const FaultSweep& sweep)
{
    using kit::FileFaults;
    const auto attempt = [&](const std::function<void()>& fault, bool killed) {
        sweep.prepare();
        FileFaults::reset();
        fault();
        const bool said = sweep.run();
        FileFaults::reset();
        sweep.restart();
        sweep.check(said && !killed, killed);
    };

    attempt([] {}, false);
    sweep.prepare();
    FileFaults::reset();
    sweep.run();
    const int calls = FileFaults::calls();
    FileFaults::reset();
    sweep.restart();
    EXPECT_GT(calls, 0) << "the operation made no faultable call";

    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "call " << n << " of " << calls << " fails");
        attempt([n] { FileFaults::failCall(n); }, false);
    }
    // Failing for good: the disk goes away there, and the program still says what it did.
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "every call from " << n << " of " << calls << " fails");
        forGood = true;
        attempt([n] { FileFaults::failCall(n, 1 << 24); }, false);
        forGood = false;
    }
    for (int n = 0; n < calls; ++n) {
        SCOPED_TRACE(testing::Message() << "killed after " << n << " of " << calls << " calls");
        attempt([n] { FileFaults::killAfter(n); }, true);
    }
    return calls;
}

TableFiles tableFiles(const QString& root)
{
    TableFiles files;
    const QDir dbf(root + QStringLiteral("/dbf"));
    for (const QFileInfo& fi : dbf.entryInfoList({QStringLiteral("*.dbf"), QStringLiteral("*.fpt")}, QDir::Files)) {
        QFile f(fi.filePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fi.filePath().toStdString();
        files.insert(fi.fileName(), f.readAll());
    }
    if (QFile::exists(root + QStringLiteral("/journal")))
        files.insert(QStringLiteral("<journal>"), {});
    return files;
}

void putBack(const QString& root, const TableFiles& files)
{
    QFile::remove(root + QStringLiteral("/journal"));
    for (const char* folder : {"originals", "tmp"})
        QDir(root + u'/' + QString::fromLatin1(folder)).removeRecursively();
    QDir(root).mkpath(QStringLiteral("tmp"));
    QDir dbf(root + QStringLiteral("/dbf"));
    for (const QString& name : dbf.entryList(QDir::Files))
        dbf.remove(name);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile f(dbf.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << it.key().toStdString();
        f.write(it.value());
    }
}

namespace {

// What the next start does first; the messages it showed.
QList<QStringList> settleAtStart(const QString& root, const QString& catalogue)
{
    const kit::ProgramFolder folder(root);
    ScriptedPrompts prompts;
    if (shared::Journal::foundIn(folder))
        prompts.acknowledge();
    const QStringList unsettled = shared::settleJournal(folder);
    EXPECT_TRUE(unsettled.isEmpty()) << unsettled.join(u'|').toStdString();
    const QFileInfoList tables = QDir(folder.dbf()).entryInfoList({QStringLiteral("*.dbf")}, QDir::Files);
    bool tail = false;
    for (const QFileInfo& fi : tables)
        tail = tail || dbf::Table::unfinishedAppend(fi.filePath()).has_value();
    if (tail)
        prompts.acknowledge();
    shared::settleUnfinishedAppends(folder, catalogue);
    // The start's check finds nothing to refuse.
    for (const QFileInfo& fi : tables) {
        const dbf::Table t = dbf::Table::open(fi.filePath());
        EXPECT_TRUE(t.warnings().isEmpty()) << fi.fileName().toStdString() << ": " << t.warnings().join(u' ').toStdString();
    }
    return prompts.messages();
}

} // namespace

void sweepSave(const QString& root, const QString& catalogue, const std::function<bool()>& run)
{
    const TableFiles before = tableFiles(root);
    ASSERT_TRUE(run());
    const TableFiles after = tableFiles(root);
    ASSERT_NE(after, before);
    putBack(root, before);
    QList<QStringList> said;
    sweepFaults(FaultSweep{
        .prepare = [&] { putBack(root, before); },
        .run = run,
        .restart = [&] { said = settleAtStart(root, catalogue); },
        .check =
            [&](bool done, bool killed) {
                const TableFiles now = tableFiles(root);
                EXPECT_TRUE(now == before || now == after) << QStringList(now.keys()).join(u' ').toStdString();
                if (!killed) {
                    EXPECT_EQ(now == after, done) << "the run said it was " << (done ? "" : "not ") << "done";
                }
                // What the start said is what it left.
                for (const QStringList& lines : std::as_const(said)) {
                    if (lines.value(0) == u"Прерванная операция завершена:") {
                        EXPECT_EQ(now, after);
                    }
                    if (lines.value(0) == u"Прерванная операция отменена:" || lines.value(0) == u"Прерванная запись отменена:") {
                        EXPECT_EQ(now, before);
                    }
                }
            },
    });
    putBack(root, before);
}

} // namespace testing_support
