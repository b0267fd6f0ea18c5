#include "shell_folder.h"

#include "territorial/shell/integrity_check.h"

#include "shared/a_index.h"
#include "shared/catalogue.h"

#include "kit/file_faults.h"

#include "dbf/file_lookup.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <functional>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;
using territorial::IntegrityCheck;

const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

void addCatalogueRow(const ShellFolder& f, const QString& name, const QString& ext, const QString& key = {})
{
    f.append(QStringLiteral("f_tableD"), {{QStringLiteral("file_n"), name}, {QStringLiteral("file_e"), ext}, {QStringLiteral("file_i"), key}});
}

// A table of three passport rows of which the middle one is marked deleted.
void tableWithDeletedRow(const ShellFolder& f, const QString& name)
{
    dbf::Table t = dbf::Table::create(f.file(name + QStringLiteral(".dbf")),
        {{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("cod"), 'C', 12, 0}});
    for (const char* cod : {"05bXWcp00003", "05bXWcp00002", "05bXWcp00001"})
        t.append({{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), QString::fromLatin1(cod)}});
    t.goTo(2);
    t.deleteRow();
}

TEST(IntegrityCheck, ShippedFolderPasses)
{
    const ShellFolder f;
    EXPECT_EQ(IntegrityCheck::run(f.dbf()), QStringList());
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("common.idx"))));
}

TEST(IntegrityCheck, MissingCatalogue)
{
    const ShellFolder f;
    ASSERT_TRUE(QFile::remove(f.file(QStringLiteral("f_tableD.dbf"))));
    EXPECT_EQ(IntegrityCheck::run(f.dbf()),
        (QStringList{QStringLiteral("Отсутствует  основной  файл   F_tableD.dbf  "), QStringLiteral(" "), restore}));
}

TEST(IntegrityCheck, OnlyTheFirstMissingFileIsReportedAndEarlierTablesAreDone)
{
    const ShellFolder f;
    tableWithDeletedRow(f, QStringLiteral("early"));
    addCatalogueRow(f, QStringLiteral("early"), QStringLiteral("dbf"), QStringLiteral("year+cod"));
    addCatalogueRow(f, QStringLiteral("gone1"), QStringLiteral("dbf"));
    addCatalogueRow(f, QStringLiteral("gone2"), QStringLiteral("sab"));
    EXPECT_EQ(IntegrityCheck::run(f.dbf()),
        (QStringList{QStringLiteral("Нарушена целостность базы данных !"), QString(),
            QStringLiteral("Отсутствует файл: dbf\\gone1.dbf"), QString(), restore}));
    dbf::Table early = dbf::Table::open(f.file(QStringLiteral("early.dbf")));
    EXPECT_EQ(early.recordCount(), 2); // packed before the walk stopped
}

// The passport print's tables and templates are in the catalogue: a lost one is named.
TEST(IntegrityCheck, AMissingPrintTableOrTemplateOfThePassportIsReported)
{
    for (const char* file : {"licenc_p.dbf", "met_dp.dbf", "dose_cp.dbf", "psp_md.sab", "psp_cm4.sab", "zakl.sab"}) {
        SCOPED_TRACE(file);
        const ShellFolder f;
        ASSERT_TRUE(QFile::remove(f.file(QString::fromLatin1(file))));
        EXPECT_EQ(IntegrityCheck::run(f.dbf()),
            (QStringList{QStringLiteral("Нарушена целостность базы данных !"), QString(),
                QStringLiteral("Отсутствует файл: dbf\\") + QString::fromLatin1(file), QString(), restore}));
    }
}

TEST(IntegrityCheck, PacksTablesWithKeyAndLeavesTheOthers)
{
    const ShellFolder f;
    tableWithDeletedRow(f, QStringLiteral("keyed"));
    tableWithDeletedRow(f, QStringLiteral("plain"));
    addCatalogueRow(f, QStringLiteral("keyed"), QStringLiteral("dbf"), QStringLiteral("year+cod"));
    addCatalogueRow(f, QStringLiteral("plain"), QStringLiteral("dbf"));
    ASSERT_EQ(IntegrityCheck::run(f.dbf()), QStringList());

    dbf::Table keyed = dbf::Table::open(f.file(QStringLiteral("keyed.dbf")));
    EXPECT_EQ(keyed.recordCount(), 2);
    // The index matches the packed table: it orders the two rows left by code.
    keyed.openIndex(shared::Catalogue::indexFile(f.dbf(), u"keyed"), QStringLiteral("year+cod"));
    QStringList codes;
    for (bool ok = keyed.first(); ok; ok = keyed.next())
        codes.append(keyed.trimmedText(u"cod"));
    EXPECT_EQ(codes, (QStringList{QStringLiteral("05bXWcp00001"), QStringLiteral("05bXWcp00003")}));

    dbf::Table plain = dbf::Table::open(f.file(QStringLiteral("plain.dbf")));
    EXPECT_EQ(plain.recordCount(), 3);
    EXPECT_FALSE(QFile::exists(f.file(QStringLiteral("plain.idx"))));
}

TEST(IntegrityCheck, FilesThatAreNotTablesOnlyHaveToExist)
{
    const ShellFolder f;
    for (const char* name : {"pechlib.txt", "f_tableX.dbf"}) {
        QFile file(f.file(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a table at all");
    }
    addCatalogueRow(f, QStringLiteral("pechlib"), QStringLiteral("txt"), QStringLiteral("year"));
    addCatalogueRow(f, QStringLiteral("f_tableX"), QStringLiteral("dbf"), QStringLiteral("year"));
    EXPECT_EQ(IntegrityCheck::run(f.dbf()), QStringList());
}

TEST(IntegrityCheck, DamagedTableIsReportedNotThrown)
{
    const ShellFolder f;
    QFile file(f.file(QStringLiteral("common.dbf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x03garbage");
    file.close();
    const QStringList message = IntegrityCheck::run(f.dbf());
    ASSERT_EQ(message.size(), 6);
    EXPECT_EQ(message[0], QStringLiteral("Нарушена целостность базы данных !"));
    EXPECT_EQ(message[2], QStringLiteral("Поврежден файл: dbf\\common.dbf"));
    EXPECT_EQ(message.last(), restore);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

int headerLength(const QByteArray& dbf) { return qFromLittleEndian<quint16>(dbf.constData() + 8); }
int recordLength(const QByteArray& dbf) { return qFromLittleEndian<quint16>(dbf.constData() + 10); }

// Damage the store repairs in memory when it opens the table: the check must
// report it and write nothing, or the repair (a pack without the lost rows)
// would replace what a restore could bring back.
struct Damage {
    const char* name;
    const char* file; // the damaged file in dbf
    std::function<void(QByteArray&)> patch;
    const char* warning;
};

const Damage kDamages[] = {
    {"row cut short", "keyed.dbf", [](QByteArray& b) { b.chop(5); }, "обрезана"},
    {"record length that lies", "keyed.dbf",
     [](QByteArray& b) { qToLittleEndian<quint16>(quint16(recordLength(b) + 2), b.data() + 10); }, "больше суммы ширин"},
    {"record count past the file", "keyed.dbf", [](QByteArray& b) { qToLittleEndian<quint32>(7, b.data() + 4); },
     "в файле 3"},
    {"catalogue cut in half", "f_tableD.dbf",
     [](QByteArray& b) {
         const int rows = qFromLittleEndian<quint32>(b.constData() + 4);
         b.truncate(headerLength(b) + rows / 2 * recordLength(b) + 3);
     },
     "записей"},
};

TEST(IntegrityCheck, TablesRepairedOnOpeningAreReportedAndLeftAsTheyAre)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        const ShellFolder f;
        tableWithDeletedRow(f, QStringLiteral("keyed"));
        addCatalogueRow(f, QStringLiteral("keyed"), QStringLiteral("dbf"), QStringLiteral("year+cod"));
        const QString file = dbf::findFile(f.file(QString::fromLatin1(d.file)));
        QByteArray damaged = bytesOf(file);
        d.patch(damaged);
        writeBytes(file, damaged);

        const QStringList message = IntegrityCheck::run(f.dbf());
        ASSERT_EQ(message.size(), 6);
        EXPECT_EQ(message[2].toLower(), QStringLiteral("поврежден файл: dbf\\").toLower() + QString::fromLatin1(d.file).toLower());
        EXPECT_TRUE(message[3].contains(QString::fromUtf8(d.warning))) << message[3].toStdString();
        EXPECT_EQ(message.last(), restore);
        EXPECT_EQ(bytesOf(file), damaged); // neither packed nor rewritten
        EXPECT_FALSE(QFile::exists(f.file(QStringLiteral("keyed.idx"))));
    }
}

// The tables and memo files of a dbf folder, byte for byte.
QMap<QString, QByteArray> tableFiles(const ShellFolder& f)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList({QStringLiteral("*.dbf"), QStringLiteral("*.fpt")}, QDir::Files))
        files.insert(fi.fileName(), bytesOf(fi.filePath()));
    return files;
}

TEST(IntegrityCheck, AFullDiskIsSaidAsSuchAndNoRestoreIsAdvised)
{
    // The table with a deleted row and the card with its memo are both rewritten
    // by the check; whichever the disk fills on, nothing is damaged.
    for (const int writes : {1, 2, 5}) {
        SCOPED_TRACE(writes);
        const ShellFolder f;
        tableWithDeletedRow(f, QStringLiteral("keyed"));
        addCatalogueRow(f, QStringLiteral("keyed"), QStringLiteral("dbf"), QStringLiteral("year+cod"));
        const auto before = tableFiles(f);
        kit::FileFaults::reset();
        kit::FileFaults::fillDisk(writes);
        const QStringList message = IntegrityCheck::run(f.dbf());
        kit::FileFaults::reset();
        ASSERT_FALSE(message.isEmpty());
        EXPECT_EQ(message.first(), QStringLiteral("Недостаточно места на диске"));
        EXPECT_TRUE(message[2].startsWith(QStringLiteral("Не удалось записать файл: dbf\\"))) << message[2].toStdString();
        EXPECT_FALSE(message.contains(restore));
        EXPECT_EQ(tableFiles(f), before);
        EXPECT_EQ(IntegrityCheck::run(f.dbf()), QStringList()); // once there is room, the check passes
    }
}

// Tables are checked side by side, the largest first; the fault reported is the
// one of the first table in the catalogue's order, whichever was checked first,
// and a missing file after it does not come first either.
TEST(IntegrityCheck, TheFirstFaultInTheCatalogueIsReported)
{
    for (const bool missingAfter : {false, true}) {
        SCOPED_TRACE(missingAfter ? "a missing file after them" : "no missing file");
        const ShellFolder f;
        for (const char* name : {"small_bad", "big_bad", "good"}) {
            tableWithDeletedRow(f, QString::fromLatin1(name));
            addCatalogueRow(f, QString::fromLatin1(name), QStringLiteral("dbf"), QStringLiteral("year+cod"));
        }
        // The second one is many times larger, so it is taken first.
        {
            dbf::Table big = dbf::Table::open(f.file(QStringLiteral("big_bad.dbf")));
            for (int i = 0; i < 3000; ++i)
                big.append({{QStringLiteral("year"), QStringLiteral("2008")}, {QStringLiteral("cod"), QStringLiteral("05bXWcp%1").arg(i, 5, 10, QChar(u'0'))}});
        }
        for (const char* name : {"small_bad.dbf", "big_bad.dbf"}) {
            QByteArray b = bytesOf(f.file(QString::fromLatin1(name)));
            b.chop(5);
            writeBytes(f.file(QString::fromLatin1(name)), b);
        }
        if (missingAfter)
            addCatalogueRow(f, QStringLiteral("gone"), QStringLiteral("dbf"));
        const QStringList message = IntegrityCheck::run(f.dbf());
        ASSERT_GE(message.size(), 3);
        EXPECT_EQ(message[2], QStringLiteral("Поврежден файл: dbf\\small_bad.dbf"));
    }
}

TEST(IntegrityCheck, FindsFilesWhateverTheCaseOfTheirNames)
{
    const ShellFolder f;
    ASSERT_TRUE(QFile::rename(f.file(QStringLiteral("common.dbf")), f.file(QStringLiteral("COMMON.DBF"))));
    EXPECT_EQ(IntegrityCheck::run(f.dbf()), QStringList());
}

TEST(IndexRebuild, ReplacesEveryIndexOfTheCatalogue)
{
    const ShellFolder f;
    tableWithDeletedRow(f, QStringLiteral("keyed"));
    addCatalogueRow(f, QStringLiteral("keyed"), QStringLiteral("dbf"), QStringLiteral("year+cod"));
    {
        QFile stale(f.file(QStringLiteral("keyed.idx")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("stale");
    }
    shared::a_Index(f.dbf(), QStringLiteral("f_tableD"));
    QFile rebuilt(f.file(QStringLiteral("keyed.idx")));
    ASSERT_TRUE(rebuilt.open(QIODevice::ReadOnly));
    EXPECT_NE(rebuilt.readAll(), QByteArray("stale"));
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("person.idx"))));
    // Nothing is packed by the rebuild.
    EXPECT_EQ(dbf::Table::open(f.file(QStringLiteral("keyed.dbf"))).recordCount(), 3);
}

TEST(IndexRebuild, MissingTableStopsWithItsError)
{
    const ShellFolder f;
    addCatalogueRow(f, QStringLiteral("gone"), QStringLiteral("dbf"), QStringLiteral("year"));
    EXPECT_THROW(shared::a_Index(f.dbf(), QStringLiteral("f_tableD")), dbf::Error);
}

// The tables are indexed side by side, the largest first: of two failing tables
// the error told is the first one's in the catalogue.
TEST(IndexRebuild, TheFirstFailingTableInTheCatalogueIsTold)
{
    const ShellFolder f;
    addCatalogueRow(f, QStringLiteral("gone"), QStringLiteral("dbf"), QStringLiteral("year"));
    tableWithDeletedRow(f, QStringLiteral("broken"));
    {
        dbf::Table big = dbf::Table::open(f.file(QStringLiteral("broken.dbf")));
        for (int i = 0; i < 2000; ++i)
            big.append({{QStringLiteral("year"), QStringLiteral("2008")}});
    }
    addCatalogueRow(f, QStringLiteral("broken"), QStringLiteral("dbf"), QStringLiteral("no_such_field"));
    try {
        shared::a_Index(f.dbf(), QStringLiteral("f_tableD"));
        FAIL() << "no error";
    } catch (const dbf::Error& e) {
        EXPECT_TRUE(e.file().contains(u"gone", Qt::CaseInsensitive)) << e.file().toStdString();
    }
}

} // namespace
