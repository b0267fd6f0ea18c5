#include "mkdata/data_folder.h"
#include "mkdata/table_text.h"
#include "mkdata/template_set.h"

#include "dbf/error.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void write(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(DataText, ReadsLayoutAndEveryKindOfValue)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("serv_C.tbl")),
        "# comment\n"
        "name  C 10\nsum N 8 2\nok L\nday D\nnote M\n"
        "--\n"
        "\xd0\x9c\xd0\xb8\xd1\x80\t12.50\tT\t2007-10-11\tone\\ntwo\\\\three\n"
        "\n"
        "# a comment among the rows\n"
        "short\n");
    const mkdata::TableText t = mkdata::readTableText(dir.filePath(QStringLiteral("serv_C.tbl")));
    EXPECT_EQ(t.name, QStringLiteral("serv_C"));
    ASSERT_EQ(t.fields.size(), 5);
    EXPECT_EQ(t.fields[1], (dbf::Field{QStringLiteral("sum"), 'N', 8, 2}));
    EXPECT_EQ(t.fields[2].width, 1);
    EXPECT_EQ(t.fields[3].width, 8);
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0].value(QStringLiteral("name")).toString(), QStringLiteral("Мир"));
    EXPECT_DOUBLE_EQ(t.rows[0].value(QStringLiteral("sum")).toDouble(), 12.5);
    EXPECT_TRUE(t.rows[0].value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(t.rows[0].value(QStringLiteral("day")).toDate(), QDate(2007, 10, 11));
    EXPECT_EQ(t.rows[0].value(QStringLiteral("note")).toString(), QStringLiteral("one\ntwo\\three"));
    EXPECT_EQ(t.rows[1].size(), 1); // missing trailing values stay blank
}

TEST(DataText, RefusesMalformedFilesNamingTheLine)
{
    struct { const char* text; const char* line; } cases[] = {
        {"a C 4\n--\nx\ty\n", "line 3"},        // more values than fields
        {"a Q 4\n--\n", "line 1"},              // unknown type
        {"a C\n--\n", "line 1"},                // a text field needs its width
        {"a N 4\n--\nabc\n", "line 3"},         // not a number
        {"a L\n--\nmaybe\n", "line 3"},
        {"a D\n--\n11.10.2007\n", "line 3"},
        {"a C 4\nA C 5\n--\n", "line 2"},       // the same field twice
        {"--\n", "line 1"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("t.tbl"));
        write(file, c.text);
        try {
            mkdata::readTableText(file);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const dbf::Error& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_TRUE(e.message().startsWith(QString::fromLatin1(c.line))) << e.message().toStdString();
        }
    }
}

// Two data folders a and b, built in that order.
struct TwoFolders {
    TwoFolders()
    {
        QDir(dir.path()).mkpath(QStringLiteral("a"));
        QDir(dir.path()).mkpath(QStringLiteral("b"));
    }
    QStringList build(const QString& into) const
    {
        return mkdata::buildDbfFolder({dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))}, into);
    }
    QTemporaryDir dir;
};

TEST(DataFolder, LaterFoldersReplaceEarlierFilesWhateverTheCase)
{
    const TwoFolders folders;
    const QTemporaryDir& dir = folders.dir;
    write(dir.filePath(QStringLiteral("a/Tab.tbl")), "x C 2\n--\naa\n");
    write(dir.filePath(QStringLiteral("b/tab.tbl")), "y C 3\n--\nbbb\nccc\n");
    write(dir.filePath(QStringLiteral("a/report.sab")), "<html/>");
    write(dir.filePath(QStringLiteral("a/README.md")), "not shipped");
    const QString into = dir.filePath(QStringLiteral("out/dbf"));
    const QStringList written = folders.build(into);
    EXPECT_EQ(written.size(), 2);
    EXPECT_TRUE(QFile::exists(into + QStringLiteral("/report.sab")));
    EXPECT_FALSE(QFile::exists(into + QStringLiteral("/README.md")));
    dbf::Table t = dbf::Table::open(into + QStringLiteral("/tab.dbf"));
    EXPECT_GE(t.fieldIndex(u"y"), 0);
    EXPECT_EQ(t.count(), 2);
}

TEST(DataFolder, APrintTableTakesItsSourcesFieldsFromTheFileThatBuildsIt)
{
    const TwoFolders folders;
    const QTemporaryDir& dir = folders.dir;
    write(dir.filePath(QStringLiteral("a/src.tbl")), "x C 2\n--\naa\n");
    write(dir.filePath(QStringLiteral("b/Src.tbl")), "year C 4\nnote M\n--\n2007\n"); // replaces a/src
    write(dir.filePath(QStringLiteral("a/src_p.tbl")), "fields_of src\nnum C 2\n--\n");
    const QString into = dir.filePath(QStringLiteral("dbf"));
    folders.build(into);
    dbf::Table t = dbf::Table::open(into + QStringLiteral("/src_p.dbf"));
    EXPECT_EQ(t.fields(), (QList<dbf::Field>{{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("note"), 'M', 10, 0},
                                             {QStringLiteral("num"), 'C', 2, 0}}));
    EXPECT_EQ(t.count(), 0); // the source's rows stay its own

    // An unknown source, a field twice, a table of its own fields, two that take each other's.
    write(dir.filePath(QStringLiteral("b/loop.tbl")), "fields_of src_p\n--\n");
    for (const char* text : {"fields_of none\n--\n", "year C 4\nfields_of src\n--\n", "fields_of src_p\n--\n",
                             "fields_of loop\n--\n"}) {
        write(dir.filePath(QStringLiteral("a/src_p.tbl")), text);
        EXPECT_THROW(folders.build(into), dbf::Error) << text;
    }
}

TEST(DataFolder, ATemplateSetWritesEachVariantWithItsOwnParts)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("r.sabset")),
          "# two variants\n"
          "variant one  a b\n"
          "variant two  b\n"
          "--\n"
          "head [[template]]\n"
          "[[if a]]\n"
          "A\n"
          "  [[if !b]]\n"
          "never\n"
          "  [[end]]\n"
          "[[else]]\n"
          "not A\n"
          "[[end]]\n"
          "[[if b]]\n"
          "B\n"
          "[[end]]\n");
    const QString into = dir.filePath(QStringLiteral("dbf"));
    EXPECT_EQ(mkdata::buildDbfFolder({dir.path()}, into), (QStringList{QStringLiteral("one.sab"), QStringLiteral("two.sab")}));
    const auto read = [&](const char* name) {
        QFile f(into + u'/' + QString::fromLatin1(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    EXPECT_EQ(read("one.sab"), QStringLiteral("head one\nA\nB\n"));
    EXPECT_EQ(read("two.sab"), QStringLiteral("head two\nnot A\nB\n"));

    for (const char* text : {"--\nx\n", "variant v\n--\n[[if a]]\n", "variant v\n--\n[[end]]\n",
                             "variant v\n--\n[[else]]\n", "variant v\n--\n[[include x]]\n"}) {
        write(dir.filePath(QStringLiteral("r.sabset")), text);
        EXPECT_THROW(mkdata::readTemplateSet(dir.filePath(QStringLiteral("r.sabset"))), dbf::Error) << text;
    }
}

} // namespace
