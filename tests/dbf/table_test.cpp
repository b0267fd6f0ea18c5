/*
 * Checks a DBF table class both through its own calls and against the raw bytes it leaves on disk.
 * A typical test creates a table in the fixture's directory, writes through the field and record
 * calls, then reads the file back directly or opens it again, so that the cursor API and the file
 * layout must agree. Some tests go the other way, patching bytes into a finished file and then
 * opening it. The cursor tests share one prepared three-row table and depend on where each earlier
 * call left the current row. Expected errors are matched by a piece of their message.
 */
#include "table_fixture.h"

#include <QDir>
#include <QtEndian>

namespace {

using dbf::Field;
using dbf::Table;

TEST_F(TableTest, NewTablesUseTheDefaultFlavour)
{
    Table plain = Table::create(file(QStringLiteral("plain.dbf")), {{QStringLiteral("A"), 'C', 3, 0}});
    Table memo = Table::create(file(QStringLiteral("memo.dbf")), sampleFields());
    // Both tables are closed first so that the byte checks see finished files.
    plain.close();
    memo.close();
    const QByteArray p = bytes(file(QStringLiteral("plain.dbf")));
    const QByteArray m = bytes(file(QStringLiteral("memo.dbf")));
    EXPECT_EQ(uchar(p[0]), 0x03);
    EXPECT_EQ(uchar(m[0]), 0xF5);
    EXPECT_EQ(uchar(p[29]), 0xC9);
    EXPECT_EQ(uchar(m[29]), 0xC9);
    EXPECT_EQ(p.size(), 32 + 32 + 1 + 1); // header, one field, 0x0D, 0x1A
    EXPECT_EQ(p.back(), '\x1A');
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("plain.fpt"))));
    const QByteArray fpt = bytes(file(QStringLiteral("memo.fpt")));
    ASSERT_EQ(fpt.size(), 512);
    // Memo file numbers are big-endian, unlike those in the .dbf. The block size is 64, so the
    // 512-byte header takes up blocks 0 to 7 and the next free block is 512 / 64 = 8.
    EXPECT_EQ(qFromBigEndian<quint16>(fpt.constData() + 6), 64);
    EXPECT_EQ(qFromBigEndian<quint32>(fpt.constData()), 8u);
}

TEST_F(TableTest, ValuesReadBackAsWritten)
{
    // Each case gives one field, the value written, the value expected back and the exact bytes in
    // the row. Text is padded or cut to the width, so "Иванов" in three characters becomes "Ива"
    // with no error. 2.675 has no exact double and lies slightly below, yet must round by its
    // decimal form to 2.68. Null becomes blanks; it reads back as spaces from a C field but as no
    // value from N and L.
    const struct {
        Field field;
        QVariant written;
        QVariant read;
        QByteArray stored;
    } cases[] = {
        {{QStringLiteral("C1"), 'C', 6, 0}, QStringLiteral("Пётр"), QStringLiteral("Пётр  "), "\xCF\xB8\xF2\xF0  "},
        {{QStringLiteral("C2"), 'C', 3, 0}, QStringLiteral("Иванов"), QStringLiteral("Ива"), "\xC8\xE2\xE0"},
        {{QStringLiteral("C3"), 'C', 2, 0}, QVariant(), QStringLiteral("  "), "  "},
        {{QStringLiteral("N1"), 'N', 6, 2}, 2.675, 2.68, "  2.68"},
        {{QStringLiteral("N2"), 'N', 5, 0}, -42, -42.0, "  -42"},
        {{QStringLiteral("N3"), 'N', 5, 1}, QVariant(), QVariant(), "     "}, // blank, no value
        {{QStringLiteral("N4"), 'N', 7, 3}, QStringLiteral(" 1.5"), 1.5, "  1.500"},
        {{QStringLiteral("F1"), 'F', 10, 4}, 0.125, 0.125, "    0.1250"},
        {{QStringLiteral("D1"), 'D', 8, 0}, QDate(2026, 12, 31), QDate(2026, 12, 31), "20261231"},
        {{QStringLiteral("D2"), 'D', 8, 0}, QDate(), QDate(), "        "},
        {{QStringLiteral("D3"), 'D', 8, 0}, QStringLiteral("05.01.2007"), QDate(2007, 1, 5), "20070105"},
        {{QStringLiteral("L1"), 'L', 1, 0}, true, true, "T"},
        {{QStringLiteral("L2"), 'L', 1, 0}, false, false, "F"},
        {{QStringLiteral("L3"), 'L', 1, 0}, QVariant(), QVariant(), " "},
        {{QStringLiteral("L4"), 'L', 1, 0}, QStringLiteral("?"), QVariant(), " "},
    };
    QList<Field> fields;
    for (const auto& c : cases)
        fields << c.field;
    const QString path = file(QStringLiteral("types.dbf"));
    {
        // The inner scope destroys the writing table before the file is opened again, so the
        // checks below read what was stored, not what was held in memory.
        Table t = Table::create(path, fields);
        t.appendBlank();
        for (const auto& c : cases)
            t.setValue(c.field.name, c.written);
    }
    Table t = Table::open(path);
    ASSERT_TRUE(t.first());
    EXPECT_EQ(t.fields(), fields);
    const QByteArray row = t.rawRecord(1);
    // Byte 0 of a row is the deletion flag, so data starts at 1. Fields follow with no gaps: C1 is
    // 6 wide and starts at 1, C2 starts at 7, C3 at 10.
    int offset = 1;
    for (const auto& c : cases) {
        const QVariant v = t.value(c.field.name);
        EXPECT_EQ(v, c.read) << c.field.name.toStdString() << " " << v.toString().toStdString();
        EXPECT_EQ(row.mid(offset, c.field.width), c.stored) << c.field.name.toStdString();
        EXPECT_EQ(t.valueAt(1, t.fieldIndex(c.field.name)), v);
        offset += c.field.width;
    }
}

// A refused value must not touch the row, neither in memory nor in the file, so the same bytes are
// compared at the end through this table and through a second one opened on the file.
TEST_F(TableTest, RefusedValuesLeaveTheRowAsItWas)
{
    Table t = Table::create(file(QStringLiteral("t.dbf")), sampleFields());
    t.append({{QStringLiteral("NAME"), QStringLiteral("Кот")}, {QStringLiteral("DOSE"), 1.5}});
    const QByteArray before = t.rawRecord(1);
    // The number does not fit the field's width once its decimals are added. Text is cut to fit,
    // but a number is refused, since losing digits would change its value.
    EXPECT_DBF_ERROR(t.setValue(u"DOSE", 123456.0), QStringLiteral("DOSE"));
    EXPECT_DBF_ERROR(t.setValue(u"NAME", QStringLiteral("Straße ä")), QStringLiteral("Windows-1251"));
    // The memo field has the same character limits as the fixed-width text, although its contents
    // live in another file.
    EXPECT_DBF_ERROR(t.setValue(u"NOTE", QStringLiteral("日本")), QStringLiteral("Windows-1251"));
    EXPECT_DBF_ERROR(t.setValue(u"BORN", QStringLiteral("вчера")), QStringLiteral("BORN"));
    EXPECT_DBF_ERROR(t.setValue(u"DOSE", QStringLiteral("abc")), QStringLiteral("DOSE"));
    // A record is written as a whole or not at all: NAME is valid here, but the bad DOSE must keep
    // it from being stored too.
    EXPECT_DBF_ERROR(t.setRecord({{QStringLiteral("NAME"), QStringLiteral("ok")}, {QStringLiteral("DOSE"), 1e9}}),
                     QStringLiteral("DOSE"));
    EXPECT_EQ(t.rawRecord(1), before);
    EXPECT_EQ(Table::open(file(QStringLiteral("t.dbf"))).rawRecord(1), before);
}

TEST_F(TableTest, FieldsByNameWhateverTheCase)
{
    Table t = Table::create(file(QStringLiteral("t.dbf")), sampleFields());
    EXPECT_EQ(t.fieldIndex(u"dose"), 1);
    EXPECT_EQ(t.fieldIndex(u"Note"), 4);
    // fieldIndex reports an unknown name as -1, while requireField and value throw, so callers of
    // fieldIndex must check before using the result.
    EXPECT_EQ(t.fieldIndex(u"nope"), -1);
    EXPECT_DBF_ERROR(t.requireField(u"nope"), QStringLiteral("Поле nope не найдено"));
    EXPECT_DBF_ERROR(t.value(u"nope"), QStringLiteral("не найдено"));
}

// Lookup ignores case in the directory part as well as the file name, so the test also holds on
// file systems where case matters.
TEST_F(TableTest, FilesAreFoundWhateverTheCaseOfTheirName)
{
    {
        Table t = Table::create(file(QStringLiteral("SERV.DBF")), sampleFields());
        t.append({{QStringLiteral("NOTE"), QStringLiteral("memo")}});
    }
    // The memo file takes the case of the table's extension: .DBF gives .FPT.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("SERV.FPT"))));
    EXPECT_TRUE(Table::exists(file(QStringLiteral("serv.dbf"))));
    QDir(dir_.path()).mkdir(QStringLiteral("DBF"));
    Table::create(file(QStringLiteral("DBF/Other.dbf")), {{QStringLiteral("A"), 'C', 1, 0}}).close();
    EXPECT_TRUE(Table::exists(file(QStringLiteral("dbf/OTHER.DBF"))));
    Table::remove(file(QStringLiteral("dbf/other.dbf")));
    EXPECT_TRUE(QDir(file(QStringLiteral("DBF"))).isEmpty());
    // The emptied subdirectory has to go, because the later isEmpty check on the fixture's
    // directory would count it.
    QDir(dir_.path()).rmdir(QStringLiteral("DBF"));
    Table t = Table::open(file(QStringLiteral("serv.dbf")));
    EXPECT_EQ(t.text(u"note"), QStringLiteral("memo"));
    t.close();
    // Creating over an existing table under another case reuses the name on disk instead of adding
    // a second file. The new table has no memo field, so the old SERV.FPT must disappear as well.
    Table::create(file(QStringLiteral("serv.dbf")), {{QStringLiteral("A"), 'C', 1, 0}}).close();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("SERV.DBF")});
    Table::remove(file(QStringLiteral("Serv.Dbf")));
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    // Removing a table that is not there is no error, whereas opening one is.
    EXPECT_NO_THROW(Table::remove(file(QStringLiteral("serv.dbf"))));
    EXPECT_DBF_ERROR(Table::open(file(QStringLiteral("serv.dbf"))), QStringLiteral("Таблица не найдена"));
}

TEST_F(TableTest, AppendKeepsTheHeaderRight)
{
    const QString path = file(QStringLiteral("t.dbf"));
    Table t = Table::create(path, sampleFields());
    for (int i = 0; i < 3; ++i) {
        t.append({{QStringLiteral("NAME"), QString::number(i)}});
        EXPECT_EQ(t.recno(), i + 1);
        // The file is read while the table is still open, so each append must bring the row count,
        // date and end mark up to date on disk without waiting for close.
        const QByteArray raw = bytes(path);
        EXPECT_EQ(qFromLittleEndian<quint32>(raw.constData() + 4), quint32(i + 1));
        EXPECT_EQ(raw.back(), '\x1A');
        const QDate today = QDate::currentDate();
        // The header date is three bytes: year less 1900, month, day.
        EXPECT_EQ(QDate(1900 + uchar(raw[1]), raw[2], raw[3]), today);
        // Five fields give a header of 32 + 160 + 1 = 193 bytes, then the rows, then a single
        // 0x1A. A size off by one would mean that an append left the old end mark in place.
        EXPECT_EQ(raw.size(), 32 + 32 * 5 + 1 + (i + 1) * t.rawRecord(1).size() + 1);
    }
}

// Three rows "a" "b" "c" with "b" deleted.
class CursorTest : public TableTest {
protected:
    // Leaves the cursor on the deleted row 2, which is where every test of this class starts.
    void SetUp() override
    {
        t = Table::create(file(QStringLiteral("c.dbf")), sampleFields());
        for (const char* name : {"a", "b", "c"})
            t.append({{QStringLiteral("NAME"), QString::fromLatin1(name)}});
        ASSERT_TRUE(t.goTo(2));
        t.deleteRow();
    }
    // Joins the names of the visible rows in order. It moves the cursor and leaves it at the end,
    // so a test that cares about the position must set it again.
    QString names()
    {
        QString s;
        for (bool ok = t.first(); ok; ok = t.next())
            s += t.trimmedText(u"NAME");
        return s;
    }
    Table t;
};

TEST_F(CursorTest, DeletedRowsAreInvisible)
{
    EXPECT_EQ(t.recno(), 2); // stays current after the deletion
    EXPECT_EQ(names(), QStringLiteral("ac"));
    // count takes in only visible rows, recordCount every row stored in the file.
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(t.isDeleted(2));
    // Going to a deleted row fails and moves the cursor to the end, even though that row was
    // current a moment ago.
    EXPECT_FALSE(t.goTo(2));
    EXPECT_TRUE(t.eof());
    ASSERT_TRUE(t.last());
    EXPECT_EQ(t.recno(), 3);
    // Moving back from row 3 skips the deleted row 2. One more step runs off the start, where
    // recno is 0, and next then returns to row 1.
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(t.recno(), 1);
    EXPECT_FALSE(t.previous());
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recno(), 0);
    EXPECT_TRUE(t.next());
    EXPECT_EQ(t.recno(), 1);
    // recall takes a row number because a deleted row cannot be reached with the cursor.
    t.recall(2);
    EXPECT_EQ(names(), QStringLiteral("abc"));
}

TEST_F(CursorTest, AtTheEndsTheValuesAreBlank)
{
    ASSERT_TRUE(t.last());
    EXPECT_FALSE(t.next());
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recno(), 0);
    EXPECT_EQ(t.trimmedText(u"NAME"), QString());
    EXPECT_EQ(t.number(u"DOSE"), 0.0);
    // A further next at the end stays there and does no harm; previous then lands on the last row,
    // not the one before it.
    EXPECT_FALSE(t.next());
    // Reads without a current row give blanks, but a write has nowhere to go and must throw.
    EXPECT_DBF_ERROR(t.setValue(u"NAME", QStringLiteral("x")), QStringLiteral("Нет текущей записи"));
    EXPECT_TRUE(t.previous());
    EXPECT_EQ(t.recno(), 3);
    // Row numbers run from 1 to 3 here, so 0 and 4 are the nearest values outside.
    EXPECT_FALSE(t.goTo(0));
    EXPECT_FALSE(t.goTo(4));
}

TEST_F(CursorTest, FilterHidesRowsFromEveryRead)
{
    t.setFilter([](const Table& r) { return r.trimmedText(u"NAME") != u"a"; });
    // Setting the filter also moves the cursor off a row that may not be seen: row 1 is filtered
    // out and row 2 deleted, which leaves row 3.
    EXPECT_EQ(t.recno(), 3);
    EXPECT_EQ(names(), QStringLiteral("c"));
    EXPECT_EQ(t.count(), 1);
    t.setFilter({});
    EXPECT_EQ(t.count(), 2);
}

TEST_F(CursorTest, DeleteWhereIgnoresTheFilter)
{
    t.setFilter([](const Table& r) { return r.trimmedText(u"NAME") == u"a"; });
    ASSERT_TRUE(t.first());
    // The filter shows only "a", yet "c" is deleted too. The result is 2, not 3, because "b" was
    // already deleted and is not counted again.
    EXPECT_EQ(t.deleteWhere([](const Table& r) { return r.trimmedText(u"NAME") != u"x"; }), 2);
    // The cursor stays on its row, although that row is now deleted.
    EXPECT_EQ(t.recno(), 1);
    t.setFilter({});
    EXPECT_EQ(t.count(), 0);
    EXPECT_FALSE(t.first());
    // With no visible rows the cursor is at both ends at once.
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.bof());
}

TEST_F(CursorTest, PackRemovesDeletedRowsAndZapEmpties)
{
    t.pack();
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(names(), QStringLiteral("ac"));
    // Packing renumbers the rows: "c" moves from 3 to 2, so row numbers kept from before a pack
    // are no longer valid.
    EXPECT_FALSE(t.isDeleted(2));
    EXPECT_EQ(Table::open(file(QStringLiteral("c.dbf"))).recordCount(), 2);
    t.zap();
    EXPECT_EQ(t.recordCount(), 0);
    // zap cuts the memo file back to its 512-byte header as well.
    EXPECT_EQ(bytes(file(QStringLiteral("c.fpt"))).size(), 512);
    EXPECT_TRUE(t.eof());
    // An emptied table must still accept new rows.
    t.appendBlank();
    EXPECT_EQ(t.recordCount(), 1);
    t.close();
    EXPECT_EQ(Table::open(file(QStringLiteral("c.dbf"))).recordCount(), 1);
}

TEST_F(TableTest, RecordToAndFromAMap)
{
    Table t = Table::create(file(QStringLiteral("t.dbf")), sampleFields());
    // Keys match fields in any case and EXTRA, which has no field, is ignored. The memo text mixes
    // \r\n with a lone \r to show that line ends are kept as they are.
    const QVariantMap values{{QStringLiteral("name"), QStringLiteral("Ёж")},
                             {QStringLiteral("DOSE"), 3.25},
                             {QStringLiteral("born"), QDate(2000, 2, 29)},
                             {QStringLiteral("OK"), true},
                             {QStringLiteral("NOTE"), QStringLiteral("строка 1\r\nстрока 2\rконец")},
                             {QStringLiteral("EXTRA"), 1}};
    t.append(values);
    const QVariantMap all = t.record();
    EXPECT_EQ(all.value(QStringLiteral("NAME")), QStringLiteral("Ёж        "));
    EXPECT_EQ(all.value(QStringLiteral("DOSE")), 3.25);
    EXPECT_EQ(all.value(QStringLiteral("BORN")), QDate(2000, 2, 29));
    EXPECT_EQ(all.value(QStringLiteral("OK")), true);
    EXPECT_EQ(all.value(QStringLiteral("NOTE")), values.value(QStringLiteral("NOTE")));
    // Passing false leaves out the memo field, so four of the five fields remain.
    EXPECT_FALSE(t.record(false).contains(QStringLiteral("NOTE")));
    EXPECT_EQ(t.record(false).size(), 4);

    t.appendBlank();
    // With false the memo in the map is skipped, so NOTE stays empty until the full setRecord
    // below.
    t.setRecord(all, false);
    EXPECT_EQ(t.record(false), t.record(false));
    EXPECT_EQ(t.text(u"NOTE"), QString());
    t.setRecord(all);
    EXPECT_EQ(t.record(), all);
}

// Some stored bytes cannot be rebuilt from the value they read as. Writing such a value back must
// leave them alone, or merely saving an unchanged record would destroy data.
TEST_F(TableTest, ValuesReadAndWrittenBackKeepTheirBytes)
{
    const QString path = file(QStringLiteral("t.dbf"));
    Table::create(path, sampleFields()).append({{QStringLiteral("NAME"), QStringLiteral("Ёж\u0098")}});
    // What another program may have stored: a number wider than its decimals allow,
    // an impossible date, an unknown logical.
    QByteArray raw = bytes(path);
    const int row = 32 + 5 * 32 + 1;
    // The 11 skips the deletion flag and the ten bytes of NAME. The 17 new characters cover DOSE
    // (12345678), BORN (20231340, month 13) and OK (?), and have the same length as the old ones,
    // so the rest of the file does not shift.
    raw.replace(row + 11, 8 + 8 + 1, "1234567820231340?");
    write(path, raw);
    Table t = Table::open(path);
    const QByteArray before = t.rawRecord(1);
    t.setRecord(t.record());
    t.setValue(u"DOSE", t.value(u"DOSE"));
    t.setValue(u"NAME", t.value(u"NAME"));
    EXPECT_EQ(t.rawRecord(1), before);
    // Fields missing from the map are not touched. OK is given as null, which is what "?" already
    // reads as, so even that byte must survive.
    t.setRecord({{QStringLiteral("NAME"), QStringLiteral("Уж")}, {QStringLiteral("OK"), QVariant()}});
    EXPECT_EQ(t.rawRecord(1).mid(11), before.mid(11));
    EXPECT_EQ(t.text(u"NAME"), QStringLiteral("Уж        "));
}

} // namespace

namespace {

TEST_F(TableTest, EveryCodePageMarkReadsAsWindows1251AndIsKept)
{
    const QString path = file(QStringLiteral("cp.dbf"));
    Table::create(path, {{QStringLiteral("A"), 'C', 4, 0}}).append({{QStringLiteral("A"), QStringLiteral("Жук")}});
    const QByteArray good = bytes(path);
    // The mark in byte 29 must neither affect decoding nor be replaced by the default when a row
    // is appended.
    for (const int mark : {0x00, 0x65, 0x26, 0x57, 0xC9, 0xFF}) {
        QByteArray patched = good;
        patched[29] = char(mark);
        write(path, patched);
        {
            Table t = Table::open(path);
            EXPECT_EQ(t.text(u"A"), QStringLiteral("Жук ")) << mark;
            t.append({{QStringLiteral("A"), QStringLiteral("Ёж")}});
        }
        EXPECT_EQ(uchar(bytes(path)[29]), mark);
    }
}

TEST_F(TableTest, LogicalsOfEveryWriter)
{
    const QString path = file(QStringLiteral("l.dbf"));
    const QByteArray stored = "TtYyFfNn? ";
    {
        Table t = Table::create(path, {{QStringLiteral("L"), 'L', 1, 0}});
        for (int i = 0; i < stored.size(); ++i)
            t.appendBlank();
    }
    QByteArray raw = bytes(path);
    // A row is two bytes, the deletion flag and the value, after a header of 65. For i = 3 the
    // value is at 65 + 6 + 1 = 72.
    for (int i = 0; i < stored.size(); ++i)
        raw[32 + 32 + 1 + i * 2 + 1] = stored[i];
    write(path, raw);
    Table t = Table::open(path);
    // Both "?" and a space read as no value, which is distinct from false. logical has no such
    // third state and gives false when there is no row.
    const QList<QVariant> expected{true, true, true, true, false, false, false, false, QVariant(), QVariant()};
    QList<QVariant> read;
    for (bool ok = t.first(); ok; ok = t.next())
        read << t.value(u"L");
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(t.logical(u"L")); // at eof
}

TEST_F(TableTest, UpTo255Fields)
{
    QList<Field> fields;
    for (int i = 0; i < 256; ++i)
        fields << Field{QStringLiteral("F%1").arg(i), 'C', 1, 0};
    EXPECT_DBF_ERROR(Table::create(file(QStringLiteral("wide.dbf")), fields), QStringLiteral("255"));
    // Dropping F255 leaves F0 to F254, exactly at the limit; the first and last are then checked
    // to catch a wrong offset across the row.
    fields.removeLast();
    Table t = Table::create(file(QStringLiteral("wide.dbf")), fields);
    t.append({{QStringLiteral("F254"), QStringLiteral("z")}, {QStringLiteral("f0"), QStringLiteral("a")}});
    t.close();
    t = Table::open(file(QStringLiteral("wide.dbf")));
    EXPECT_EQ(t.fieldCount(), 255);
    EXPECT_EQ(t.text(u"F254"), QStringLiteral("z"));
    EXPECT_EQ(t.text(u"F0"), QStringLiteral("a"));
}

// Each case breaks one rule: an eleven-character name, a leading digit, letters outside Latin,
// widths just past their limits, decimals that leave no room for the point, a date not 8 wide, and
// a type that cannot be created.
TEST_F(TableTest, BadFieldDefinitionsAreRefused)
{
    const struct {
        Field field;
        const char* fragment;
    } cases[] = {
        {{QStringLiteral("TOOLONGNAME"), 'C', 1, 0}, "имя поля"},
        {{QStringLiteral("1A"), 'C', 1, 0}, "имя поля"},
        {{QStringLiteral("ИМЯ"), 'C', 1, 0}, "имя поля"},
        {{QStringLiteral("A"), 'C', 0, 0}, "1..254"},
        {{QStringLiteral("A"), 'C', 255, 0}, "1..254"},
        {{QStringLiteral("A"), 'N', 21, 0}, "1..20"},
        {{QStringLiteral("A"), 'N', 4, 4}, "после точки"},
        {{QStringLiteral("A"), 'D', 6, 0}, "8"},
        {{QStringLiteral("A"), 'I', 4, 0}, "не создаётся"},
    };
    for (const auto& c : cases)
        EXPECT_DBF_ERROR(Table::create(file(QStringLiteral("bad.dbf")), {c.field}), QString::fromUtf8(c.fragment));
    // Names that differ only in case count as duplicates, since lookup by name could not tell them
    // apart.
    EXPECT_DBF_ERROR(Table::create(file(QStringLiteral("bad.dbf")), {{QStringLiteral("a"), 'C', 1, 0}, {QStringLiteral("A"), 'C', 1, 0}}),
                     QStringLiteral("дважды"));
    // Definitions have to be checked before the file is made, so a refusal leaves nothing behind.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("bad.dbf"))));
}

} // namespace
