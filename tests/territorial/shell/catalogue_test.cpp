/*
 * Checks the data a new program folder starts with: the catalogue f_tableD against the files it
 * lists, the codes in srf, and the empty serv tables. Each test makes a ShellFolder of its own.
 * The catalogue tests read f_tableD through catalogue() into Row values, then loop over them, and
 * two of them also open the tables the rows name.
 */
#include "shell_folder.h"

#include "shared/catalogue.h"

#include "dbf/file_lookup.h"

#include "dbf/table.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;

// One row of f_tableD. Name and extension together give the file, and an empty key means there is
// no index to open. A table with at least one of the four flags set is treated as holding passport
// rows.
struct Row {
    QString name, extension, key;
    bool copy_o, exp_o, in_o, del_o;
};

QList<Row> catalogue(const ShellFolder& folder)
{
    QList<Row> rows;
    for (const QVariantMap& r : folder.rows(QStringLiteral("f_tableD"))) {
        // Character fields of a DBF are padded with blanks to their width, which would spoil the
        // paths and comparisons made from these values.
        rows.append({r.value(QStringLiteral("file_n")).toString().trimmed(), r.value(QStringLiteral("file_e")).toString().trimmed(),
            r.value(QStringLiteral("file_i")).toString().trimmed(), r.value(QStringLiteral("copy_o")).toBool(),
            r.value(QStringLiteral("exp_o")).toBool(), r.value(QStringLiteral("in_o")).toBool(), r.value(QStringLiteral("del_o")).toBool()});
    }
    return rows;
}

TEST(ShippedCatalogue, EveryListedFileIsBuiltAndEveryKeyWorks)
{
    const ShellFolder folder;
    const QList<Row> rows = catalogue(folder);
    // With an empty catalogue the loop would pass without checking anything.
    ASSERT_FALSE(rows.isEmpty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString file = dbf::findFile(folder.dbf() + u'/' + row.name + u'.' + row.extension);
        ASSERT_TRUE(QFileInfo(file).isFile()) << "not built";
        // Exactly the name the catalogue gives, case included: other programs look it up so.
        EXPECT_EQ(QFileInfo(file).completeBaseName(), row.name);
        // An index is opened only for a dbf with a key; for the rest, the file's presence and the
        // spelling of its name are enough.
        if (row.key.isEmpty() || row.extension != u"dbf")
            continue;
        dbf::Table table = dbf::Table::open(file);
        EXPECT_NO_THROW(table.openIndex(shared::Catalogue::indexFile(folder.dbf(), row.name), row.key));
    }
}

TEST(ShippedCatalogue, TablesOfPassportRowsCarryYearAndCode)
{
    const ShellFolder folder;
    for (const Row& row : catalogue(folder)) {
        // One flag is enough to make the table subject to the checks below, del_o included, so a
        // table that is only copied or exported fails unless it is also deleted.
        if (!(row.copy_o || row.exp_o || row.in_o || row.del_o))
            continue;
        SCOPED_TRACE(row.name.toStdString());
        dbf::Table table = dbf::Table::open(folder.file(row.name + QStringLiteral(".dbf")));
        const int year = table.fieldIndex(u"year");
        const int cod = table.fieldIndex(u"cod");
        // A negative index means the field is missing. The test has to stop then, because the
        // index is used on fields() below.
        ASSERT_GE(year, 0);
        ASSERT_GE(cod, 0);
        EXPECT_EQ(table.fields()[year].type, 'C');
        EXPECT_EQ(table.fields()[year].width, 4);
        // Twelve characters hold a code such as 05bXWcp00001; with the four of the year they make
        // a key of sixteen.
        EXPECT_EQ(table.fields()[cod].width, 12);
        // Every table of passport rows is removed with its passport, or the reused
        // code would hand its rows to the next passport.
        EXPECT_TRUE(row.del_o);
    }
}

TEST(ShippedCatalogue, ListsItselfWithoutKeyAndNamesEveryShippedTable)
{
    const ShellFolder folder;
    const QList<Row> rows = catalogue(folder);
    QStringList names;
    // Lowered so that f_tableD matches the f_tabled looked for below, whatever case the catalogue
    // uses.
    for (const Row& row : rows)
        names.append(row.name.toLower());
    for (const char* name : {"f_tabled", "serv", "serv_c", "srf", "all_org2", "common", "person", "pers_1"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    for (const Row& row : rows) {
        if (row.name.startsWith(u"f_table", Qt::CaseInsensitive)) {
            EXPECT_TRUE(row.key.isEmpty());
        }
    }
}

TEST(ShippedSubjects, TwoDigitCodesUniqueAndNamed)
{
    const ShellFolder folder;
    QStringList codes;
    for (const QVariantMap& r : folder.rows(QStringLiteral("srf"))) {
        const QString code = r.value(QStringLiteral("ind_t")).toString();
        EXPECT_EQ(code.size(), 2);
        EXPECT_TRUE(code[0].isDigit() && code[1].isDigit()) << code.toStdString();
        EXPECT_FALSE(r.value(QStringLiteral("name_t")).toString().trimmed().isEmpty());
        // Looked up before the code is appended, so a repeated code is reported at its second row.
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.append(code);
    }
    EXPECT_TRUE(codes.contains(QStringLiteral("77")));
    EXPECT_TRUE(codes.contains(QStringLiteral("78")));
}

// The tables must be empty, not absent: the catalogue tests above want both names listed and their
// files built.
TEST(ShippedIdentity, ServAndServCStartWithoutRows)
{
    const ShellFolder folder;
    EXPECT_TRUE(folder.rows(QStringLiteral("serv")).isEmpty());
    EXPECT_TRUE(folder.rows(QStringLiteral("serv_C")).isEmpty());
}

} // namespace
