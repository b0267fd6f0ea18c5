/*
 * Builds small program folders, tables and archives for the exchange tests and reads them back for
 * comparison. Installation lays out a dbf folder with its catalogue and empty tables, and its add
 * methods then fill in passports and staff joined by year and cod. The archive helpers write a map
 * of entry names and contents to a scratch folder and run the external archiver there, while the
 * reading helpers go through the kit's own archiver and unpacker. Tables reach an archive as
 * bytes: tableBytes creates one in a scratch folder and returns its contents.
 */
#include "exchange_fixture.h"

#include "kit/safe_unpack.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace exchange_test {

namespace {

dbf::Field c(const char* name, int width) { return {QString::fromLatin1(name), 'C', width, 0}; }
dbf::Field l(const char* name) { return {QString::fromLatin1(name), 'L', 1, 0}; }

// The table object is gone when this returns, so callers such as tableBytes can read the finished
// file at once.
void create(const QString& path, const QList<dbf::Field>& fields, const QList<QVariantMap>& rows = {})
{
    dbf::Table table = dbf::Table::create(path, fields);
    for (const QVariantMap& row : rows)
        table.append(row);
}

// The flags follow the order copy, export, import, delete. For example, all_org2 passes false,
// false, false, true and so is marked only for deletion. del_d is left unset.
QVariantMap catalogueRow(const char* name, const char* index, bool copy, bool exp, bool in, bool del)
{
    return {{QStringLiteral("file_n"), QString::fromLatin1(name)}, {QStringLiteral("file_e"), QStringLiteral("dbf")},
        {QStringLiteral("file_i"), QString::fromLatin1(index)}, {QStringLiteral("copy_o"), copy},
        {QStringLiteral("exp_o"), exp}, {QStringLiteral("in_o"), in}, {QStringLiteral("del_o"), del}};
}

// The three error tables share this layout and differ in the first column and in the width of nom:
// comm_err starts with okpo and has a nom of 4, the other two have a nom of 6.
QList<dbf::Field> errorFields(const char* first, int width, int nom)
{
    return {c(first, width), c("name", 60), c("s_name", 60), c("year", 4), c("cod", 12), c("nom", nom)};
}

} // namespace

// p_8 is a memo field, so its text lives in a separate memo file and the 10 characters in the
// record just point to it. Code that copies or packs this table has to carry both files.
QList<dbf::Field> Installation::commonFields()
{
    return {c("year", 4), c("cod", 12), l("arch"), c("name", 120), c("s_name", 60), c("okpo", 12),
        {QStringLiteral("p_8"), 'M', 10, 0}};
}

QList<dbf::Field> Installation::personFields()
{
    return {c("year", 4), c("cod", 12), c("num", 5), c("name", 60), c("num_ins", 14), c("sex", 1)};
}

QList<dbf::Field> Installation::pers1Fields()
{
    return {c("year", 4), c("cod", 12), c("num", 5), c("cod_f", 11), c("name_f", 60)};
}

QList<dbf::Field> Installation::registerFields()
{
    return {c("year", 4), c("cod", 12), c("s_name", 60), l("arch"), {QStringLiteral("date_in"), 'D', 8, 0}};
}

QList<dbf::Field> Installation::servFields() { return {c("ver", 6), c("prg_n", 10), c("inf1", 1)}; }

// The folders come first, since the tables are created inside them. code ends up in the cod field
// of serv_C, which is 5 characters wide.
Installation::Installation(const QString& code)
{
    QDir(root()).mkpath(QStringLiteral("dbf"));
    QDir(root()).mkpath(QStringLiteral("tmp"));
    QDir(root()).mkpath(QStringLiteral("archive"));
    // file_i holds the index expression that gives a table its key. With year+cod+name for person,
    // rows of one passport share a prefix and sort by name. The error tables created further down
    // have no row here.
    create(dbf() + QStringLiteral("/f_tableD.dbf"),
        {c("file_n", 12), c("file_e", 3), c("file_i", 100), l("copy_o"), l("exp_o"), l("in_o"), l("del_o"), l("del_d")},
        {catalogueRow("f_tableD", "", false, false, false, false), catalogueRow("serv", "", false, false, false, false),
            catalogueRow("serv_C", "", false, false, false, false),
            catalogueRow("all_org2", "year+s_name", false, false, false, true),
            catalogueRow("common", "year+cod", true, true, true, true),
            catalogueRow("person", "year+cod+name", true, true, true, true),
            catalogueRow("pers_1", "year+cod+num", true, true, true, true)});
    create(dbf() + QStringLiteral("/serv.dbf"), servFields(),
        {{{QStringLiteral("ver"), QStringLiteral("7.21")}, {QStringLiteral("prg_n"), QStringLiteral("ZOL-C")}}});
    create(dbf() + QStringLiteral("/serv_C.dbf"), {c("cod", 5), c("region", 60)},
        {{{QStringLiteral("cod"), code}, {QStringLiteral("region"), QStringLiteral("Новгородская область")}}});
    create(dbf() + QStringLiteral("/all_org2.dbf"), registerFields());
    create(dbf() + QStringLiteral("/common.dbf"), commonFields());
    create(dbf() + QStringLiteral("/person.dbf"), personFields());
    create(dbf() + QStringLiteral("/pers_1.dbf"), pers1Fields());
    create(dbf() + QStringLiteral("/comm_err.dbf"), errorFields("okpo", 12, 4));
    create(dbf() + QStringLiteral("/pers_err.dbf"), errorFields("num_ins", 14, 6));
    create(dbf() + QStringLiteral("/cods_err.dbf"), errorFields("cod_f", 11, 6));
}

// Writes the register row and the common row with the same year and cod, which is what links them.
// The full name is derived from the short one, so "Завод" becomes "Учреждение Завод", and the
// entry date is fixed at 1 March 2008.
void Installation::addPassport(
    const QString& year, const QString& cod, const QString& s_name, const QString& okpo, const QString& p_8)
{
    dbf::Table all_org2 = dbf::Table::open(dbf() + QStringLiteral("/all_org2.dbf"));
    all_org2.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), s_name},
        {QStringLiteral("date_in"), QDate(2008, 3, 1)}});
    dbf::Table common = dbf::Table::open(dbf() + QStringLiteral("/common.dbf"));
    common.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), s_name},
        {QStringLiteral("name"), QStringLiteral("Учреждение ") + s_name}, {QStringLiteral("okpo"), okpo},
        {QStringLiteral("p_8"), p_8}});
}

// Nothing checks that the passport exists, so the caller must give the year and cod used in
// addPassport. num joins the person to the pers_1 row.
void Installation::addStaff(const QString& year, const QString& cod, const QString& num, const QString& name,
    const QString& num_ins, const QString* cod_f)
{
    dbf::Table person = dbf::Table::open(dbf() + QStringLiteral("/person.dbf"));
    person.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), num},
        {QStringLiteral("name"), name}, {QStringLiteral("num_ins"), num_ins}, {QStringLiteral("sex"), QStringLiteral("1")}});
    // A null pointer means no pers_1 row at all, while a pointer to an empty string still adds a
    // row with a blank code.
    if (cod_f) {
        dbf::Table pers_1 = dbf::Table::open(dbf() + QStringLiteral("/pers_1.dbf"));
        pers_1.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), num},
            {QStringLiteral("cod_f"), *cod_f}});
    }
}

// Maps each file name in the dbf folder to its bytes, hidden files included and subfolders left
// out. Comparing two snapshots shows added, removed and changed files alike.
QMap<QString, QByteArray> Installation::snapshot() const
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dbf(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        files.insert(it.fileName(), fileBytes(it.filePath()));
    }
    return files;
}

QStringList Installation::tmpEntries() const
{
    // Hidden and System are needed so that dot files and links with no target are listed too;
    // otherwise leftovers of that kind would go unnoticed.
    return QDir(tmp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QList<QVariantMap> Installation::rows(const QString& path)
{
    QList<QVariantMap> found;
    dbf::Table table = dbf::Table::open(path);
    for (bool more = table.first(); more; more = table.next()) {
        QVariantMap row;
        for (const dbf::Field& field : table.fields()) {
            const QVariant value = table.value(field.name);
            // Names are lowered so that tests can look fields up whatever case the table uses.
            // Character fields are padded with blanks to their width, so text is trimmed; other
            // types keep their own QVariant type.
            row.insert(field.name.toLower(), value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
        }
        found.append(row);
    }
    return found;
}

// A file that can't be opened gives the same empty result as an empty file. tableBytes relies on
// this when a table has no memo file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// If a name is given twice, the later value replaces the earlier one.
QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

namespace {

// The archiver runs inside the scratch folder with relative names, so the map's keys become the
// paths in the archive. archive should be an absolute path, because the archiver's working
// directory differs from the test's. A failed ASSERT leaves this function but not the calling
// test.
void runArchiver(const char* program, QStringList arguments, const QString& archive, const QMap<QString, QByteArray>& entries)
{
    QTemporaryDir scratch;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString path = scratch.filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        // Content that starts with "link:" makes a symbolic link instead of a file. The prefix is
        // 5 bytes long, so "link:../x" gives a link to "../x".
        if (it.value().startsWith("link:")) {
            QFile::link(QString::fromUtf8(it.value().mid(5)), path);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        arguments.append(it.key());
    }
    // The "a" command adds to an archive that already exists, so an old one is removed to leave
    // exactly the given entries.
    QFile::remove(archive);
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(QStandardPaths::findExecutable(QString::fromLatin1(program)), arguments);
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace

// Writes a shell script to file that stands in for the archiver. When the first argument is "x" it
// prints a disk-full error and exits with 2; other commands go on to the real program through
// exec, which keeps their output and exit code. So listing works and extraction fails.
kit::Archiver diskFullArchiver(const Installation& site, const QString& file)
{
    QFile script(file);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n[ \"$1\" = x ] && { printf '\\nSystem ERROR:\\nerrno=28 : No space left on device\\n' >&2; exit 2; }\nexec "
        + QFile::encodeName(site.archiver().program()) + " \"$@\"\n");
    // Without the execute permission the script could not be started as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return kit::Archiver(site.folder(), file);
}

// -spd turns off wildcard matching and "--" ends the switches, so unusual entry names are taken
// literally. -snl stores symbolic links as links, which the "link:" entries depend on.
void makeArchive(const QString& archive, const QMap<QString, QByteArray>& entries)
{
    runArchiver("7za",
        {QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-bd"), QStringLiteral("-spd"), QStringLiteral("-snl"),
            archive, QStringLiteral("--")},
        archive, entries);
}

void makeArj(const QString& archive, const QMap<QString, QByteArray>& entries)
{
    // -y answers the archiver's questions in advance; runArchiver waits without a time limit, so a
    // question would hang the test.
    runArchiver("arj", {QStringLiteral("a"), QStringLiteral("-y"), archive}, archive, entries);
}

QStringList archiveEntries(const QString& archive)
{
    QStringList paths;
    for (const kit::ArchiveEntry& entry : kit::Archiver(kit::ProgramFolder(QDir::tempPath())).list(archive))
        paths.append(entry.path);
    // Sorting makes the result independent of the order in which entries were stored.
    paths.sort();
    return paths;
}

// Accepts either slash in entry and splits it into the top folder and the file name:
// "tmp\serv.dbf" gives "tmp" and "serv.dbf". The bytes are read before scratch is deleted on
// return.
QByteArray archiveEntry(const QString& archive, const QString& entry)
{
    QTemporaryDir scratch;
    const QString name = QFileInfo(QString(entry).replace(u'\\', u'/')).fileName();
    const QString folder = QString(entry).replace(u'\\', u'/').section(u'/', 0, 0);
    takeFromArchive(archive, folder, {name}, scratch.path());
    return fileBytes(scratch.filePath(name));
}

void takeFromArchive(const QString& archive, const QString& folder, const QStringList& names, const QString& into)
{
    const kit::Archiver archiver(kit::ProgramFolder(QDir::tempPath()));
    kit::SafeUnpack(archiver, folder).take(archive, names, into);
}

// The second member holds the memo file and is empty for a table without memo fields.
TableFiles tableBytes(const QList<dbf::Field>& fields, const QList<QVariantMap>& rows)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("t.dbf"));
    create(path, fields, rows);
    return {fileBytes(path), fileBytes(scratch.filePath(QStringLiteral("t.fpt")))};
}

} // namespace exchange_test
