#include "table_fixture.h"

#include <QDir>
#include <QtEndian>

#include <functional>

namespace {

using dbf::Table;

// The valid table every case patches: three rows with memos.
constexpr int kHeader = kSampleHeader;
constexpr int kRecord = kSampleRecord;

struct Files {
    QByteArray dbf;
    QByteArray fpt;
    QString fptName = QStringLiteral("t.fpt"); // empty: no memo file
};

struct DamageCase {
    const char* name;
    std::function<void(Files&)> patch;
    const char* openError; // the table is refused with this; nullptr: it opens
    const char* warning;   // opens with this warning ("" none)
    qint64 rows;           // rows it opens with
    const char* readError; // reading the values fails with this; nullptr: reads
};

void setCount(Files& f, quint32 n) { qToLittleEndian<quint32>(n, f.dbf.data() + 4); }
void setHeaderLength(Files& f, quint16 n) { qToLittleEndian<quint16>(n, f.dbf.data() + 8); }
void setRecordLength(Files& f, quint16 n) { qToLittleEndian<quint16>(n, f.dbf.data() + 10); }
void setPointer(Files& f, int row, const char* text) { setMemoPointer(f.dbf, row, text); }

const DamageCase kCases[] = {
    {"intact", [](Files&) {}, nullptr, "", 3, nullptr},
    {"count too high", [](Files& f) { setCount(f, 5); }, nullptr, "В заголовке 5 записей, в файле 3", 3, nullptr},
    {"count too low", [](Files& f) { setCount(f, 2); }, nullptr, "лишних байт", 2, nullptr},
    {"count far too high", [](Files& f) { setCount(f, 0xFFFFFFFF); }, nullptr, "в файле 3", 3, nullptr},
    {"record longer than the fields",
     [](Files& f) {
         for (int r = 2; r >= 0; --r)
             f.dbf.insert(kHeader + (r + 1) * kRecord, "~~");
         setRecordLength(f, kRecord + 2);
     },
     nullptr, "больше суммы ширин", 3, nullptr},
    {"record shorter than the fields", [](Files& f) { setRecordLength(f, kRecord - 1); }, "меньше суммы ширин", "", 0, nullptr},
    {"record length 0", [](Files& f) { setRecordLength(f, 0); }, "меньше суммы ширин", "", 0, nullptr},
    {"no field list marker", [](Files& f) { f.dbf.truncate(kHeader - 1); }, "0x0D", "", 0, nullptr},
    {"marker overwritten", [](Files& f) { f.dbf[kHeader - 1] = 'X'; }, "t.dbf", "", 0, nullptr},
    {"a byte after the marker",
     [](Files& f) {
         f.dbf.insert(kHeader, '\0');
         setHeaderLength(f, kHeader + 1);
     },
     nullptr, "", 3, nullptr},
    {"a byte after the marker, header length unchanged", [](Files& f) { f.dbf.insert(kHeader, '\0'); },
     "признак удаления", "", 0, nullptr},
    {"header length inside the field list", [](Files& f) { setHeaderLength(f, 100); }, "меньше списка полей", "", 0, nullptr},
    {"header length past the file", [](Files& f) { setHeaderLength(f, 60000); }, "больше файла", "", 0, nullptr},
    {"no end mark", [](Files& f) { f.dbf.chop(1); }, nullptr, "", 3, nullptr},
    {"truncated last row", [](Files& f) { f.dbf.chop(11); }, nullptr, "обрезана", 2, nullptr},
    {"shorter than a header", [](Files& f) { f.dbf.truncate(20); }, "короче заголовка", "", 0, nullptr},
    {"not a table", [](Files& f) { f.dbf[0] = char(0x8B); }, "не является таблицей", "", 0, nullptr},
    {"empty file", [](Files& f) { f.dbf.clear(); }, "короче заголовка", "", 0, nullptr},
    {"field of width 0", [](Files& f) { f.dbf[32 + 32 + 16] = 0; }, "DOSE", "", 0, nullptr},
    {"field of unknown type", [](Files& f) { f.dbf[32 + 11] = 'Q'; }, "неизвестный тип", "", 0, nullptr},
    {"memo pointer past the memo file", [](Files& f) { setPointer(f, 1, "9999"); }, nullptr, "", 3, "за пределами мемо-файла"},
    {"memo pointer into its header", [](Files& f) { setPointer(f, 0, "1"); }, nullptr, "", 3, "за пределами мемо-файла"},
    {"memo pointer not a number", [](Files& f) { setPointer(f, 2, "1x2"); }, nullptr, "", 3, "неверная ссылка"},
    {"memo length past the memo file", [](Files& f) { qToBigEndian<quint32>(1000, f.fpt.data() + 8 * 64 + 4); },
     nullptr, "", 3, "выходит за пределы"},
    {"memo block size 0", [](Files& f) { qToBigEndian<quint16>(0, f.fpt.data() + 6); }, "Размер блока", "", 0, nullptr},
    {"memo file shorter than its header", [](Files& f) { f.fpt.truncate(100); }, "короче своего заголовка", "", 0, nullptr},
    {"memo file missing", [](Files& f) { f.fptName.clear(); }, "Мемо-файл не найден", "", 0, nullptr},
    {"memo file in upper case", [](Files& f) { f.fptName = QStringLiteral("T.FPT"); }, nullptr, "", 3, nullptr},
    {"memo next-free inside the data",
     [](Files& f) { qToBigEndian<quint32>(8, f.fpt.data()); }, nullptr, "", 3, nullptr},
};

// Reads every value of every row, memo included; returns the first error.
QString scan(Table& t)
{
    try {
        for (qint64 r = 1; r <= t.recordCount(); ++r) {
            for (int i = 0; i < t.fieldCount(); ++i)
                t.valueAt(r, i);
        }
        for (bool ok = t.first(); ok; ok = t.next())
            t.record();
    } catch (const dbf::Error& e) {
        return e.text();
    }
    return {};
}

TEST_F(TableTest, DamagedFilesAreRefusedOrRepaired)
{
    const QString source = file(QStringLiteral("good.dbf"));
    {
        Table t = Table::create(source, sampleFields());
        for (int i = 0; i < 3; ++i)
            t.append({{QStringLiteral("NAME"), QStringLiteral("ряд %1").arg(i)}, {QStringLiteral("NOTE"), QString(10 + i, u'м')}});
    }
    const Files good{bytes(source), bytes(file(QStringLiteral("good.fpt")))};
    ASSERT_EQ(good.dbf.size(), kHeader + 3 * kRecord + 1);

    for (const DamageCase& c : kCases) {
        SCOPED_TRACE(c.name);
        QDir(dir_.path()).mkdir(QString::fromUtf8(c.name));
        const QString folder = file(QString::fromUtf8(c.name));
        Files f = good;
        c.patch(f);
        write(folder + QStringLiteral("/t.dbf"), f.dbf);
        if (!f.fptName.isEmpty())
            write(folder + u'/' + f.fptName, f.fpt);
        const QString path = folder + QStringLiteral("/t.dbf");
        if (c.openError) {
            EXPECT_DBF_ERROR(Table::open(path), QString::fromUtf8(c.openError));
            continue;
        }
        Table t;
        try {
            t = Table::open(path);
        } catch (const dbf::Error& e) {
            ADD_FAILURE() << e.text().toStdString();
            continue;
        }
        EXPECT_EQ(t.recordCount(), c.rows);
        const QString warnings = t.warnings().join(u'\n');
        if (*c.warning) {
            EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.warning))) << warnings.toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
        }
        const QString error = scan(t);
        if (c.readError) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.readError))) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("t.fpt")) || error.contains(QStringLiteral("t.dbf"))) << error.toStdString();
            // The damaged memo can still be replaced.
            for (qint64 r = 1; r <= t.recordCount(); ++r) {
                t.goTo(r);
                t.setValue(u"NOTE", QStringLiteral("исправлено"));
            }
            EXPECT_EQ(scan(t), QString());
            continue;
        }
        EXPECT_EQ(error, QString());
        // A repaired table takes new rows and stays readable.
        t.append({{QStringLiteral("NAME"), QStringLiteral("новый")}, {QStringLiteral("NOTE"), QStringLiteral("новая заметка")}});
        t.close();
        Table again = Table::open(path);
        EXPECT_EQ(again.recordCount(), c.rows + 1);
        EXPECT_EQ(scan(again), QString());
        EXPECT_TRUE(again.goTo(c.rows + 1));
        EXPECT_EQ(again.text(u"NOTE"), QStringLiteral("новая заметка"));
        if (c.rows > 0 && again.goTo(1)) {
            EXPECT_EQ(again.text(u"NOTE"), QString(10, u'м'));
        }
        EXPECT_EQ(bytes(path).back(), '\x1A');
    }
}

// What a kill between an append's row and the header's count leaves is told
// from other damage: only a tail of one row at most, starting as a row starts.
TEST_F(TableTest, UnfinishedAppendIsToldFromDamage)
{
    const QString source = file(QStringLiteral("good.dbf"));
    {
        Table t = Table::create(source, sampleFields());
        for (int i = 0; i < 3; ++i)
            t.append({{QStringLiteral("NAME"), QStringLiteral("ряд %1").arg(i)}, {QStringLiteral("NOTE"), QString(10 + i, u'м')}});
    }
    const Files good{bytes(source), bytes(file(QStringLiteral("good.fpt")))};
    const QByteArray row = good.dbf.mid(kHeader + 2 * kRecord, kRecord);
    constexpr qint64 kThreeRows = kHeader + 3 * kRecord;
    constexpr qint64 kTwoRows = kHeader + 2 * kRecord;

    struct Case {
        const char* name;
        std::function<void(Files&)> patch;
        qint64 rowsEnd; // 0: not an unfinished append
    };
    const Case cases[] = {
        {"intact", [](Files&) {}, 0},
        {"one row uncounted", [](Files& f) { setCount(f, 2); }, kTwoRows},
        {"one row uncounted, no end mark", [](Files& f) { setCount(f, 2); f.dbf.chop(1); }, kTwoRows},
        {"half a row after the end mark", [&](Files& f) { f.dbf.chop(1); f.dbf += row.left(kRecord / 2); }, kThreeRows},
        {"a deleted row uncounted", [](Files& f) { setCount(f, 2); f.dbf[int(kTwoRows)] = '*'; }, kTwoRows},
        {"two rows uncounted", [](Files& f) { setCount(f, 1); }, 0},
        {"one row and a byte uncounted", [&](Files& f) { f.dbf.chop(1); f.dbf += row + "\x1A\x1A"; }, 0},
        {"a tail that is not a row", [](Files& f) { f.dbf.chop(1); f.dbf += QByteArray(kRecord, 'X'); }, 0},
        {"count too high", [](Files& f) { setCount(f, 4); }, 0},
        {"a row uncounted in a table damaged otherwise",
         [](Files& f) {
             for (int r = 2; r >= 0; --r)
                 f.dbf.insert(kHeader + (r + 1) * kRecord, "~~");
             setRecordLength(f, kRecord + 2);
             setCount(f, 2);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir_.path()).mkdir(QString::fromUtf8(c.name));
        const QString path = file(QString::fromUtf8(c.name)) + QStringLiteral("/t.dbf");
        Files f = good;
        c.patch(f);
        write(path, f.dbf);
        write(file(QString::fromUtf8(c.name)) + QStringLiteral("/t.fpt"), f.fpt);
        const std::optional<qint64> rowsEnd = Table::unfinishedAppend(path);
        EXPECT_EQ(rowsEnd.value_or(0), c.rowsEnd);
        if (!rowsEnd)
            continue;
        // Cut back there, the table is whole with the rows its header counted.
        write(path, f.dbf.left(int(*rowsEnd)) + '\x1A');
        Table t = Table::open(path);
        EXPECT_TRUE(t.warnings().isEmpty()) << t.warnings().join(u'\n').toStdString();
        EXPECT_EQ(t.recordCount(), (*rowsEnd - kHeader) / kRecord);
        EXPECT_EQ(scan(t), QString());
    }
}

} // namespace
