// QX-12's writers of several tables attacked at every file call: the start
// check's packs and index rebuilds, and the correction; each call failing in
// turn, once and for good, and the program killed before each, then started
// again.
#include "org_folder.h"

#include "organisation/correction.h"
#include "organisation/integrity_check.h"

#include "dbf/error.h"
#include "dbf/table.h"
#include "fault_sweep.h"
#include "kit/file_error.h"
#include "shared/journal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;
using Rows = QMap<QString, QList<QVariantMap>>;

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One folder, put back byte for byte before each run.
class SweptFolder {
public:
    // Call once the folder is as each run must find it.
    void keep()
    {
        kept_.clear();
        for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList(QDir::Files | QDir::Hidden))
            kept_.insert(fi.fileName(), bytesOf(fi.filePath()));
    }
    void putBack() const
    {
        for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!kept_.contains(fi.fileName()))
                QFile::remove(fi.filePath());
        }
        for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) {
            QFile out(f.file(it.key()));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(it.value());
        }
        QDir(f.root() + QStringLiteral("/tmp")).removeRecursively();
        QDir().mkpath(f.root() + QStringLiteral("/tmp"));
        QDir(f.root() + QStringLiteral("/originals")).removeRecursively();
        QFile::remove(shared::Journal::fileOf(f.folder()));
    }
    // The live rows of the tables named.
    Rows rows(const QStringList& tables) const
    {
        Rows out;
        for (const QString& t : tables)
            out.insert(t, f.rows(t));
        return out;
    }
    // The live rows of every table of dbf.
    Rows allRows() const
    {
        QStringList tables;
        for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList({QStringLiteral("*.dbf")}, QDir::Files))
            tables.append(fi.completeBaseName());
        return rows(tables);
    }

    OrgFolder f;

private:
    QMap<QString, QByteArray> kept_;
};

// The start check packs every table and rebuilds every index: whatever fails,
// no row is lost or brought back, the next start is clean, and a failure that
// is the system's is never told as a damaged table (whose cure, a restore,
// would throw good rows away).
TEST(FaultSweep, TheStartChecksPacksAndIndexesLoseNoRowAndBlameNoSoundTable)
{
    SweptFolder site;
    site.f.registerInstallation();
    for (const char* table : {"person", "common", "per_dose"}) {
        const QString name = QString::fromLatin1(table);
        for (const char* cod : {"781iQmp00001", "781iQmp00002", "781iQmp00003"})
            site.f.append(name, row(QStringLiteral("2008"), QString::fromLatin1(cod), {}));
        dbf::Table t = dbf::Table::open(site.f.file(name + QStringLiteral(".dbf")));
        t.goTo(2);
        t.deleteRow();
    }
    QFile::remove(site.f.file(QStringLiteral("common.idx")));
    site.keep();
    const Rows before = site.allRows();
    QStringList said;
    testing_support::sweepFaults(testing_support::FaultSweep{
        .prepare = [&] { site.putBack(); },
        .run =
            [&] {
                said = organisation::IntegrityCheck::run(site.f.dbf());
                return said.isEmpty();
            },
        .restart = [&] { EXPECT_EQ(organisation::IntegrityCheck::run(site.f.dbf()), QStringList()) << "the next start"; },
        .check =
            [&](bool ok, bool killed) {
                EXPECT_TRUE(site.allRows() == before);
                if (killed || ok)
                    return;
                EXPECT_NE(said.value(0), QStringLiteral("Нарушена целостность базы данных!")) << said.join(u'|').toStdString();
                EXPECT_TRUE(said.join(u' ').contains(QStringLiteral("dbf\\"))) << said.join(u'|').toStdString();
            },
    });
}

// The correction replaces its tables under the journal: all of them or none,
// and what it says, and what the next start says, is what the tables are.
TEST(FaultSweep, TheCorrectionReplacesEveryTableOrNoneAndSaysWhich)
{
    SweptFolder site;
    const QStringList four{QStringLiteral("all_org2"), QStringLiteral("common"), QStringLiteral("person"), QStringLiteral("pers_1")};
    for (const char* cod : {"781iQmp00001", "781iQcp00001"}) {
        const QString c = QString::fromLatin1(cod);
        site.f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), c, {{QStringLiteral("s_name"), QStringLiteral("Больница")}}));
        site.f.append(QStringLiteral("common"), row(QStringLiteral("2008"), c, {{QStringLiteral("s_name"), QStringLiteral("Больница")}}));
        site.f.append(QStringLiteral("person"), row(QStringLiteral("2008"), c, {{QStringLiteral("num"), QStringLiteral("00001")}}));
        site.f.append(QStringLiteral("pers_1"), row(QStringLiteral("2008"), c, {{QStringLiteral("num"), QStringLiteral("00001")}}));
    }
    // A register row twice, a card of no organisation, a staff member of none with his profession.
    site.f.append(QStringLiteral("all_org2"), row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), {{QStringLiteral("s_name"), QStringLiteral("Дубль")}}));
    site.f.append(QStringLiteral("common"), row(QStringLiteral("2008"), QStringLiteral("781iQmp00009")));
    site.f.append(QStringLiteral("person"), row(QStringLiteral("2007"), QStringLiteral("781iQmp00001"), {{QStringLiteral("num"), QStringLiteral("00001")}}));
    site.f.append(QStringLiteral("pers_1"), row(QStringLiteral("2007"), QStringLiteral("781iQmp00001"), {{QStringLiteral("num"), QStringLiteral("00001")}}));
    site.keep();
    const Rows before = site.rows(four);
    QString message;
    const auto run = [&] {
        message.clear();
        try {
            return organisation::correctDatabase(site.f.folder());
        } catch (const kit::FileError& e) {
            message = e.message();
        } catch (const dbf::Error& e) {
            message = e.text();
        }
        return false;
    };
    site.putBack();
    ASSERT_TRUE(run()) << message.toStdString();
    const Rows after = site.rows(four);
    ASSERT_NE(before, after);
    for (const QString& t : four)
        ASSERT_EQ(after.value(t).size(), 2) << t.toStdString();

    shared::Journal::Settled settled;
    testing_support::sweepFaults(testing_support::FaultSweep{
        .prepare = [&] { site.putBack(); },
        .run = run,
        .restart =
            [&] {
                settled = shared::Journal::settle(site.f.folder());
                EXPECT_EQ(organisation::IntegrityCheck::run(site.f.dbf()), QStringList()) << "the next start";
            },
        .check =
            [&](bool said, bool killed) {
                const Rows now = site.rows(four);
                if (killed)
                    EXPECT_TRUE(now == before || now == after);
                else
                    EXPECT_TRUE(now == (said ? after : before)) << message.toStdString();
                if (settled.kind == shared::Journal::Settled::Kind::Completed)
                    EXPECT_TRUE(now == after) << "the start said it completed the correction";
                else if (settled.kind == shared::Journal::Settled::Kind::Undone)
                    EXPECT_TRUE(now == before) << "the start said it undid the correction";
                else
                    EXPECT_EQ(settled.kind, shared::Journal::Settled::Kind::None) << settled.lines.join(u'|').toStdString();
            },
    });
}

} // namespace
