#include "table_fixture.h"

#include <QDir>

namespace {

using dbf::Field;
using dbf::Table;

class BulkTest : public TableTest {
protected:
    void SetUp() override
    {
        t = Table::create(file(QStringLiteral("src.dbf")), sampleFields());
        for (int i = 1; i <= 5; ++i)
            t.append({{QStringLiteral("NAME"), QStringLiteral("ряд %1").arg(i)},
                      {QStringLiteral("DOSE"), i * 1.5},
                      {QStringLiteral("NOTE"), i % 2 ? QStringLiteral("мемо %1\r\n").arg(i) : QString()}});
        t.goTo(5);
        t.deleteRow();
    }
    static QStringList names(Table& table)
    {
        QStringList out;
        for (bool ok = table.first(); ok; ok = table.next())
            out << table.trimmedText(u"NAME") + u'|' + table.text(u"NOTE");
        return out;
    }
    Table t;
};

TEST_F(BulkTest, SelectIntoCopiesVisibleRowsWithTheirMemos)
{
    t.setFilter([](const Table& r) { return r.number(u"DOSE") > 1.5; });
    t.goTo(3);
    const qint64 n = t.selectInto(file(QStringLiteral("sel.dbf")), [](const Table& r) { return r.number(u"DOSE") < 6; });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t.recno(), 3); // the cursor stays where it was
    Table s = Table::open(file(QStringLiteral("sel.dbf")));
    EXPECT_EQ(s.fields(), t.fields());
    EXPECT_EQ(names(s), (QStringList{QStringLiteral("ряд 2|"), QStringLiteral("ряд 3|мемо 3\r\n")}));
    EXPECT_EQ(bytes(file(QStringLiteral("sel.fpt"))).size(), 512 + 64);

    t.setFilter({});
    EXPECT_EQ(t.selectInto(file(QStringLiteral("sel.dbf"))), 4); // replaces the old copy
    EXPECT_EQ(Table::open(file(QStringLiteral("sel.dbf"))).recordCount(), 4);
    EXPECT_DBF_ERROR(t.selectInto(file(QStringLiteral("SRC.DBF"))), QStringLiteral("src.dbf"));
}

TEST_F(BulkTest, CreateEmptyLikeAndRemove)
{
    t.createEmptyLike(file(QStringLiteral("empty.dbf")));
    Table e = Table::open(file(QStringLiteral("empty.dbf")));
    EXPECT_EQ(e.fields(), t.fields());
    EXPECT_EQ(e.recordCount(), 0);
    EXPECT_EQ(e.flavor(), t.flavor());
    EXPECT_EQ(bytes(file(QStringLiteral("empty.fpt"))).size(), 512);
    e.close();
    Table::remove(file(QStringLiteral("empty.dbf")));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("empty.dbf"))));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("empty.fpt"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("src.fpt"))));
}

TEST_F(BulkTest, AppendFromMatchesFieldsByName)
{
    Table d = Table::create(file(QStringLiteral("dst.dbf")), {{QStringLiteral("name"), 'C', 4, 0},
                                                               {QStringLiteral("Note"), 'M', 10, 0},
                                                               {QStringLiteral("OWN"), 'C', 3, 0}});
    t.close();
    EXPECT_EQ(d.appendFrom(file(QStringLiteral("src.dbf")), [](const Table& r) { return r.number(u"DOSE") != 3; }), 3);
    EXPECT_EQ(names(d), (QStringList{QStringLiteral("ряд|мемо 1\r\n"), QStringLiteral("ряд|мемо 3\r\n"),
                                     QStringLiteral("ряд|")}));
    d.first();
    EXPECT_EQ(d.text(u"OWN"), QStringLiteral("   "));
    EXPECT_DBF_ERROR(d.appendFrom(file(QStringLiteral("nope.dbf"))), QStringLiteral("Таблица не найдена"));
}

TEST_F(TableTest, AppendFromConvertsOrLeavesEmpty)
{
    const struct {
        Field from;
        QVariant value;
        Field to;
        QByteArray stored;
    } cases[] = {
        {{QStringLiteral("A"), 'C', 8, 0}, QStringLiteral("длинный"), {QStringLiteral("A"), 'C', 3, 0}, "\xE4\xEB\xE8"},
        {{QStringLiteral("A"), 'C', 2, 0}, QStringLiteral("ab"), {QStringLiteral("A"), 'C', 4, 0}, "ab  "},
        {{QStringLiteral("A"), 'N', 8, 3}, 12.345, {QStringLiteral("A"), 'N', 5, 1}, " 12.3"},
        {{QStringLiteral("A"), 'N', 8, 0}, 123456, {QStringLiteral("A"), 'N', 3, 0}, "   "}, // does not fit
        {{QStringLiteral("A"), 'C', 5, 0}, QStringLiteral(" 42"), {QStringLiteral("A"), 'N', 4, 1}, "42.0"},
        {{QStringLiteral("A"), 'C', 5, 0}, QStringLiteral("abc"), {QStringLiteral("A"), 'N', 4, 0}, "    "},
        {{QStringLiteral("A"), 'N', 6, 2}, 1.5, {QStringLiteral("A"), 'C', 6, 0}, "1.50  "},
        {{QStringLiteral("A"), 'C', 10, 0}, QStringLiteral("01.02.2003"), {QStringLiteral("A"), 'D', 8, 0}, "20030201"},
        {{QStringLiteral("A"), 'C', 3, 0}, QStringLiteral("да"), {QStringLiteral("A"), 'D', 8, 0}, "        "},
        {{QStringLiteral("A"), 'D', 8, 0}, QDate(2001, 2, 3), {QStringLiteral("A"), 'C', 8, 0}, "20010203"},
        {{QStringLiteral("A"), 'L', 1, 0}, true, {QStringLiteral("A"), 'C', 1, 0}, "T"},
        {{QStringLiteral("A"), 'C', 1, 0}, QStringLiteral("Y"), {QStringLiteral("A"), 'L', 1, 0}, "T"},
        {{QStringLiteral("A"), 'M', 10, 0}, QStringLiteral("мемо-текст"), {QStringLiteral("A"), 'C', 4, 0}, "\xEC\xE5\xEC\xEE"},
        {{QStringLiteral("A"), 'C', 4, 0}, QStringLiteral("ab"), {QStringLiteral("A"), 'M', 10, 0}, "         8"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString from = file(QStringLiteral("from%1.dbf").arg(i));
        const QString to = file(QStringLiteral("to%1.dbf").arg(i));
        ++i;
        Table::create(from, {c.from}).append({{QStringLiteral("A"), c.value}});
        Table t = Table::create(to, {c.to});
        EXPECT_EQ(t.appendFrom(from), 1);
        EXPECT_EQ(t.rawRecord(1).mid(1), c.stored) << i << " " << c.from.type << "->" << c.to.type;
    }
}

} // namespace
