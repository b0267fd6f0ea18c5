// ZOL-C's start check attacked at every file call: its packs and index
// rebuilds, each call failing in turn, once and for good, the disk filling up
// there, and the program killed before each, then started again.
#include "shell_folder.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/integrity_check.h"

#include "dbf/table.h"
#include "fault_sweep.h"
#include "kit/failure.h"
#include "kit/file_faults.h"
#include "scripted_prompts.h"
#include "shared/integrity_walk.h"
#include "shared/journal.h"
#include "shared/settle_journal.h"
#include "shared/unfinished_appends.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;
using territorial::IntegrityCheck;
using Rows = QMap<QString, QList<QVariantMap>>;

const QString kRestore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

// A small folder: the catalogue keeps the tables the start reads and three keyed
// tables, two with memo, each with a deleted row to pack; one index is gone.
struct StartFolder {
    StartFolder()
    {
        const QStringList kept{QStringLiteral("f_tableD"), QStringLiteral("serv"), QStringLiteral("serv_C"),
            QStringLiteral("common"), QStringLiteral("person"), QStringLiteral("licence")};
        {
            dbf::Table catalogue = dbf::Table::open(f.file(QStringLiteral("f_tableD.dbf")));
            catalogue.deleteWhere([&](const dbf::Table& t) { return !kept.contains(t.trimmedText(u"file_n")); });
            catalogue.pack();
        }
        for (const char* table : {"common", "person", "licence"}) {
            const QString name = QString::fromLatin1(table);
            for (const char* cod : {"05bXWcp00001", "05bXWcp00002", "05bXWcp00003"}) {
                QVariantMap row{{QStringLiteral("year"), QStringLiteral("2008")}, {QStringLiteral("cod"), QString::fromLatin1(cod)}};
                if (name == u"common")
                    row.insert(QStringLiteral("p_4"), QStringLiteral("Замечания ") + QString::fromLatin1(cod));
                if (name == u"licence")
                    row.insert(QStringLiteral("extract"), QStringLiteral("Выписка ") + QString::fromLatin1(cod));
                if (name == u"person")
                    row.insert(QStringLiteral("name"), QStringLiteral("Иванов"));
                f.append(name, row);
            }
            dbf::Table t = dbf::Table::open(f.file(name + QStringLiteral(".dbf")));
            t.goTo(2);
            t.deleteRow();
        }
        QFile::remove(f.file(QStringLiteral("person.idx")));
        files = testing_support::tableFiles(f.root());
    }

    Rows rows() const
    {
        Rows out;
        for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList({QStringLiteral("*.dbf")}, QDir::Files))
            out.insert(fi.completeBaseName(), f.rows(fi.completeBaseName()));
        return out;
    }

    // The next start as the program makes it: the journal settled, an append a
    // kill left uncounted cut back, then the check; it finds nothing to refuse.
    void nextStart() const
    {
        testing_support::ScriptedPrompts prompts;
        EXPECT_FALSE(shared::Journal::foundIn(f.folder())) << "the check writes no journal";
        EXPECT_EQ(shared::settleJournal(f.folder()), QStringList());
        EXPECT_EQ(shared::settleUnfinishedAppends(f.folder(), territorial::catalogueName()), QStringList())
            << "the check leaves no append unfinished";
        EXPECT_EQ(prompts.messages(), QList<QStringList>());
        EXPECT_EQ(IntegrityCheck::run(f.dbf()), QStringList()) << "the next start";
    }

    ShellFolder f;
    testing_support::TableFiles files;
};

// The failure said is the system's or the full disk's, in the start's own
// words, of a table the check writes, and never the damage whose cure, a
// restore, would throw good rows away.
void expectTrueMessage(const QStringList& said, bool diskFull)
{
    const std::string lines = said.join(u'|').toStdString();
    EXPECT_FALSE(said.contains(kRestore)) << lines;
    const auto words = diskFull ? &shared::diskFullAtStart : &shared::systemFaultAtStart;
    bool told = false;
    for (const char* table : {"common", "person", "licence"}) {
        const QString path = QStringLiteral("dbf\\") + QString::fromLatin1(table) + QStringLiteral(".dbf");
        for (const QString& what : said) {
            if (said == words(path, what) && (!diskFull || kit::diskFull(what)))
                told = true;
        }
    }
    EXPECT_TRUE(told) << lines;
}

TEST(StartFaultSweep, TheChecksPacksAndIndexesLoseNoRowAndTellTheFaultAsItIs)
{
    StartFolder site;
    const Rows before = site.rows();
    ASSERT_EQ(before.value(QStringLiteral("common")).size(), 2);
    QStringList said;
    const auto run = [&] {
        said = IntegrityCheck::run(site.f.dbf());
        return said.isEmpty();
    };
    const int calls = testing_support::sweepFaults(testing_support::FaultSweep{
        .prepare = [&] { testing_support::putBack(site.f.root(), site.files); },
        .run = run,
        .restart = [&] { site.nextStart(); },
        .check =
            [&](bool ok, bool killed) {
                EXPECT_TRUE(site.rows() == before);
                if (!killed && !ok)
                    expectTrueMessage(said, false);
            },
    });

    // The disk filling up at each call: told as a full disk, the tables as they were.
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "the disk is full from call " << n << " of " << calls);
        testing_support::putBack(site.f.root(), site.files);
        kit::FileFaults::reset();
        kit::FileFaults::fillDisk(n);
        const bool ok = run();
        kit::FileFaults::reset();
        site.nextStart();
        EXPECT_TRUE(site.rows() == before);
        if (!ok)
            expectTrueMessage(said, true);
    }
}

} // namespace
