/*
 * Runs the script refresh-folder on two folders, a pristine one as the source and an office one
 * that is first aged by hand, and then compares the results. Ageing removes tables and catalogue
 * rows, changes the case of file names and adds a passport row and an old template. The script
 * works in a separate process, so its effect is seen through the files alone, once it has
 * finished.
 */
#include "shell_folder.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;

// WriteOnly truncates, so an existing file is replaced whole. The function returns void because
// ASSERT_TRUE needs that; a failure leaves only this helper, and the test itself runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names are returned in row order, so comparing two lists also compares the order of the
// catalogues. Trimming takes off the padding of the fixed-width field.
QStringList catalogued(const ShellFolder& folder)
{
    QStringList names;
    for (const QVariantMap& row : folder.rows(QStringLiteral("f_tableD")))
        names << row.value(QStringLiteral("file_n")).toString().trimmed();
    return names;
}

// An office that installed an earlier version gets the new version's tables
// and catalogue; its own tables stay as they are.
TEST(FolderRefresh, AddsNewTablesAndTheCatalogueAndKeepsTheOfficesTables)
{
    const ShellFolder pristine;
    writeFile(pristine.file(QStringLiteral("libpechlib.so")), "new library");
    writeFile(pristine.file(QStringLiteral("zakl.sab")), "new template");

    const ShellFolder office;
    // An earlier version: no section 2 tables, a catalogue without them, its
    // register in upper case, the office's passports and an older template.
    for (const char16_t* table : {u"lim_v", u"lim_s", u"san_zone", u"obs_zn1", u"obs_zn2"})
        dbf::Table::remove(office.file(QString::fromUtf16(table) + QStringLiteral(".dbf")));
    {
        dbf::Table catalogue = dbf::Table::open(office.file(QStringLiteral("f_tableD.dbf")));
        catalogue.deleteWhere([](const dbf::Table& t) { return t.trimmedText(u"file_n").startsWith(u"lim_"); });
        // Deleting only marks rows in a dbf; pack takes them out of the file, so the script meets
        // a catalogue that really lacks them.
        catalogue.pack();
    }
    QFile::rename(office.file(QStringLiteral("all_org2.dbf")), office.file(QStringLiteral("ALL_ORG2.DBF")));
    office.append(QStringLiteral("common"), {{QStringLiteral("year"), QStringLiteral("2007")},
                                             {QStringLiteral("cod"), QStringLiteral("05bXWcp00001")},
                                             {QStringLiteral("p_8"), QStringLiteral("Заключение")}});
    writeFile(office.file(QStringLiteral("ZAKL.SAB")), "old template");
    // Makes sure the ageing took effect, otherwise the equal catalogues expected after the run
    // would prove nothing.
    ASSERT_FALSE(catalogued(office).contains(QStringLiteral("lim_v")));

    QProcess run;
    run.start(QStringLiteral("bash"), {QStringLiteral(RADPASS_SOURCE_DIR "/scripts/refresh-folder"), pristine.root(),
                                       office.root(), QStringLiteral("f_tableD")});
    // The exit code means something only after the process has ended, so the wait comes first; it
    // gives up after 30 seconds.
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    EXPECT_EQ(catalogued(office), catalogued(pristine));
    for (const char16_t* table : {u"lim_v", u"lim_s", u"san_zone", u"obs_zn1", u"obs_zn2"}) {
        const QString name = QString::fromUtf16(table);
        EXPECT_TRUE(dbf::Table::exists(office.file(name + QStringLiteral(".dbf")))) << name.toStdString();
    }
    const QList<QVariantMap> cards = office.rows(QStringLiteral("common"));
    // The office's single passport must survive: no row would mean that the shipped common had
    // replaced the table, two that rows had been added to it.
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].value(QStringLiteral("p_8")).toString(), QStringLiteral("Заключение"));
    // One file of each name, in the case the office had it, or the shipped one for what is replaced.
    const QStringList files = QDir(office.dbf()).entryList(QDir::Files);
    // The two upper-case names fare differently. The register is the office's own and keeps its
    // name, while the template is replaced and takes the shipped lower-case name, so ZAKL.SAB must
    // not stay beside zakl.sab where the file system tells case apart.
    EXPECT_TRUE(files.contains(QStringLiteral("ALL_ORG2.DBF")));
    EXPECT_FALSE(files.contains(QStringLiteral("all_org2.dbf")));
    EXPECT_FALSE(files.contains(QStringLiteral("ZAKL.SAB")));
    EXPECT_EQ(readFile(office.file(QStringLiteral("zakl.sab"))), QByteArray("new template"));
    EXPECT_EQ(readFile(office.file(QStringLiteral("libpechlib.so"))), QByteArray("new library"));
}

} // namespace
