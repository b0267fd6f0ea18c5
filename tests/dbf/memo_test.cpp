/*
 * Checks how memo texts are stored beside a table, in the FoxPro, dBase III and Visual FoxPro
 * formats. Most tests change a memo through the table and then compare three things: the pointer
 * in the raw record, the size and header of the memo file, and the text read back. Tables in the
 * two formats that are not created here come from the Python tool, which also reads one back as an
 * independent check. Where a test patches or reads whole files after editing, the table is closed
 * first.
 */
#include "table_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include "dbf/codepage.h"

namespace {

using dbf::Table;

QByteArray pointer(const Table& t, qint64 recno, int offset, int width) { return t.rawRecord(recno).mid(offset, width); }

// NAME C(10), DOSE N(8,2), BORN D, OK L, NOTE M: the pointer sits at byte 28.
constexpr int kNoteAt = 1 + 10 + 8 + 8 + 1;

// Blocks are 64 bytes and the 512-byte header takes the first eight, so the first memo lands in
// block 8. A memo has 8 bytes of its own header, so 56 one-byte letters fill a block and 57 need
// two. Those start at block 9, as 576 / 64 = 9.
TEST_F(TableTest, MemoRewriteReusesItsBlocksWhenTheTextFits)
{
    const QString fpt = file(QStringLiteral("m.fpt"));
    Table t = Table::create(file(QStringLiteral("m.dbf")), sampleFields());
    t.append({{QStringLiteral("NOTE"), QStringLiteral("short")}});
    EXPECT_EQ(pointer(t, 1, kNoteAt, 10), QByteArray("         8"));
    EXPECT_EQ(bytes(fpt).size(), 512 + 64);

    const struct {
        QString text;
        QByteArray block;
        qsizetype fileSize;
    } steps[] = {
        {QString(56, u'ж'), "         8", 512 + 64},      // fills the block exactly
        {QString(57, u'ж'), "         9", 512 + 64 + 128}, // one byte more: to the end of the file
        {QStringLiteral("x"), "         9", 512 + 64 + 128},
        {QString(), "          ", 512 + 64 + 128},          // empty: a blank pointer
        {QStringLiteral("again"), "        11", 512 + 64 + 128 + 64},
    };
    // The steps build on each other: once the empty text has blanked the pointer, blocks 9 and 10
    // are no longer reused, and "again" goes to block 11, at 704 / 64.
    for (const auto& s : steps) {
        t.setValue(u"NOTE", s.text);
        EXPECT_EQ(pointer(t, 1, kNoteAt, 10), s.block) << s.text.size();
        const QByteArray memo = bytes(fpt);
        EXPECT_EQ(memo.size(), s.fileSize);
        // The header starts with the number of the next free block, big-endian, which is the file
        // size in blocks: 9 after the first step, 12 after the last.
        EXPECT_EQ(qFromBigEndian<quint32>(memo.constData()), quint32(s.fileSize / 64));
        // A second open sees the text while the first table is still open, so each edit has to
        // reach the disk at once.
        EXPECT_EQ(Table::open(file(QStringLiteral("m.dbf"))).text(u"NOTE"), s.text);
    }
}

TEST_F(TableTest, PackCompactsTheMemoFile)
{
    const QString path = file(QStringLiteral("m.dbf"));
    Table t = Table::create(path, sampleFields());
    for (int i = 0; i < 4; ++i)
        t.append({{QStringLiteral("NAME"), QString::number(i)}, {QStringLiteral("NOTE"), QString(100 + i, QChar(u'а' + i))}});
    t.goTo(1);
    t.setValue(u"NOTE", QString(300, u'я')); // leaves its old blocks behind
    t.goTo(2);
    t.deleteRow();
    t.goTo(3);
    t.setValue(u"NOTE", QString());
    t.pack();
    EXPECT_EQ(t.recordCount(), 3);
    // Row 1 needs 300 + 8 bytes, so five blocks (320), and the last row 103 + 8, so two (128). The
    // deleted row, the emptied memo and the abandoned blocks take nothing.
    EXPECT_EQ(bytes(file(QStringLiteral("m.fpt"))).size(), 512 + 320 + 128);
    const QStringList expected{QString(300, u'я'), QString(), QString(103, u'г')};
    QStringList notes;
    for (bool ok = t.first(); ok; ok = t.next())
        notes << t.text(u"NOTE");
    EXPECT_EQ(notes, expected);
}

TEST_F(TableTest, CopyMemoToFileIsByteForByte)
{
    Table t = Table::create(file(QStringLiteral("m.dbf")), sampleFields());
    // Mixed line ends and a control character show that nothing is translated on the way out.
    const QString text = QStringLiteral("Заключение\r\nстрока\rконец\n\x01");
    t.append({{QStringLiteral("NOTE"), text}});
    t.copyMemoToFile(u"note", file(QStringLiteral("out.txt")));
    EXPECT_EQ(bytes(file(QStringLiteral("out.txt"))), *dbf::cp1251::encode(text));
    t.appendBlank();
    t.copyMemoToFile(u"NOTE", file(QStringLiteral("empty.txt")));
    // A blank memo still makes a file, an empty one.
    EXPECT_EQ(bytes(file(QStringLiteral("empty.txt"))), QByteArray());
    EXPECT_DBF_ERROR(t.copyMemoToFile(u"NAME", file(QStringLiteral("x.txt"))), QStringLiteral("NAME"));
}

TEST_F(TableTest, DBaseThreeMemoReadsAndWrites)
{
    const QString path = file(QStringLiteral("d3.dbf"));
    // The table comes from the tool, so reading does not depend on this library's own writer.
    tool({QStringLiteral("make"), QStringLiteral("db3"), path});
    {
        Table t = Table::open(path);
        EXPECT_EQ(t.flavor(), dbf::Flavor::DBase3Memo);
        EXPECT_EQ(t.text(u"NOTE"), QStringLiteral("первая\r\nвторая\rтретья"));
        t.setValue(u"NOTE", QString(600, u'ы')); // more than its block: two new ones
        const QByteArray twoBlocks = t.rawRecord(1).mid(13, 10);
        // Two 512-byte blocks hold 1024 bytes, so 1022 letters leave just two bytes for the end
        // mark.
        t.setValue(u"NOTE", QString(1022, u'ы')); // still fits the two with its end mark
        EXPECT_EQ(t.rawRecord(1).mid(13, 10), twoBlocks);
        t.setValue(u"NOTE", QString(600, u'ы'));
        t.next();
        EXPECT_EQ(t.text(u"NOTE"), QString());
        t.setValue(u"NOTE", QStringLiteral("новое"));
        // 0x1A ends a memo in this format, so a text holding it would be cut short when read. The
        // refusal leaves the earlier text in place, as the reopened table shows below.
        EXPECT_DBF_ERROR(t.setValue(u"NOTE", QStringLiteral("a\x1A")), QStringLiteral("0x1A"));
    }
    const QByteArray dbt = bytes(file(QStringLiteral("d3.dbt")));
    EXPECT_EQ(dbt.size() % 512, 0);
    // The next free block again, but little-endian here, unlike in the FoxPro memo file.
    EXPECT_EQ(qFromLittleEndian<quint32>(dbt.constData()), quint32(dbt.size() / 512));
    Table t = Table::open(path);
    EXPECT_EQ(t.text(u"NOTE"), QString(600, u'ы'));
    t.next();
    EXPECT_EQ(t.text(u"NOTE"), QStringLiteral("новое"));
    EXPECT_EQ(uchar(bytes(path)[0]), 0x83);
}

TEST_F(TableTest, VisualFoxProTablesReadEveryTypeAndWriteBack)
{
    const QString path = file(QStringLiteral("v.dbf"));
    tool({QStringLiteral("make"), QStringLiteral("vfp"), path});
    Table t = Table::open(path);
    EXPECT_EQ(t.flavor(), dbf::Flavor::VisualFoxPro);
    // The system column that holds the null bits is neither found by name nor counted among the
    // fields.
    EXPECT_EQ(t.fieldIndex(u"_NullFlags"), -1);
    EXPECT_EQ(t.fieldCount(), 10);
    EXPECT_EQ(t.trimmedText(u"NAME"), QStringLiteral("Пётр Ёлкин"));
    EXPECT_EQ(t.text(u"NOTE"), QStringLiteral("первая\r\nвторая\rтретья"));
    EXPECT_EQ(t.value(u"CNT"), 7);
    EXPECT_EQ(t.number(u"VAL"), 2.5);
    EXPECT_EQ(t.number(u"COST"), 3.25);
    EXPECT_EQ(t.value(u"AT").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(t.date(u"BORN"), QDate(2006, 2, 28));
    EXPECT_TRUE(t.value(u"MAYBE").isNull());
    // The binary integer can be read but not set, while the memo of the same row can be written.
    EXPECT_DBF_ERROR(t.setValue(u"CNT", 1), QStringLiteral("CNT"));

    t.setValue(u"NOTE", QString());
    EXPECT_EQ(qFromLittleEndian<quint32>(t.rawRecord(1).constData() + 13), 0u); // a blank VFP pointer is 0
    t.setValue(u"NOTE", QStringLiteral("заново"));
    t.next();
    EXPECT_EQ(t.value(u"CNT"), -1);
    EXPECT_TRUE(t.value(u"AT").toDateTime().isNull());
    EXPECT_EQ(t.value(u"MAYBE"), true);
    t.appendBlank();
    // A blank integer is stored as binary zero, not as spaces.
    EXPECT_EQ(t.value(u"CNT"), 0);
    t.close();

    EXPECT_EQ(uchar(bytes(path)[0]), 0x30);
    QByteArray autoinc = bytes(path);
    // Only the type byte changes, so the same rows must read under the other flavour.
    autoinc[0] = char(0x31);
    write(file(QStringLiteral("v.dbf")), autoinc);
    EXPECT_EQ(Table::open(path).flavor(), dbf::Flavor::VisualFoxProAutoinc);
    EXPECT_EQ(Table::open(path).recordCount(), 3);
    // The tool reads the file on its own, which shows that the memo pointers written here suit
    // another reader.
    const QJsonObject read = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path})).object();
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject().value(QStringLiteral("NOTE")).toString(), QStringLiteral("заново"));
    EXPECT_EQ(rows[2].toObject().value(QStringLiteral("NOTE")).toString(), QString());
}

} // namespace

namespace {

// Row 1 is deleted so that the pack has something to remove, and row 3 cannot be copied. The error
// must leave both files byte for byte the same.
TEST_F(TableTest, AFailedPackLeavesTheTableAsItWas)
{
    const QString path = file(QStringLiteral("p.dbf"));
    {
        Table t = Table::create(path, sampleFields());
        for (int i = 0; i < 3; ++i)
            t.append({{QStringLiteral("NOTE"), QStringLiteral("m%1").arg(i)}});
        t.goTo(1);
        t.deleteRow();
    }
    QByteArray damaged = bytes(path);
    // The header is 193 bytes and a record 38, so the third row's pointer starts at 193 + 76 + 28
    // = 297.
    damaged.replace(32 + 5 * 32 + 1 + 38 * 2 + 28, 10, "      9999"); // row 3 points past the memo file
    write(path, damaged);
    const QByteArray memo = bytes(file(QStringLiteral("p.fpt")));
    Table t = Table::open(path);
    EXPECT_DBF_ERROR(t.pack(), QStringLiteral("за пределами"));
    EXPECT_EQ(bytes(path), damaged);
    EXPECT_EQ(bytes(file(QStringLiteral("p.fpt"))), memo);
    // Just the table and its memo file: no half-written copy may stay behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(t.recordCount(), 3);
    // The open table has to stay usable too, still with its old row numbers and memo file.
    ASSERT_TRUE(t.goTo(2));
    EXPECT_EQ(t.text(u"NOTE"), QStringLiteral("m1"));
}

} // namespace
