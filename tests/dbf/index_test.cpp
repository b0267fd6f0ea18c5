#include "dbf/index.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace dbf;

namespace {

const RecordLayout layout = RecordLayout::of({{QStringLiteral("k"), 'C', 6, 0}});

// Rows of a table as record buffers; an empty buffer is a deleted row.
struct Rows {
    std::vector<QByteArray> data;
    qint64 add(const QByteArray& key)
    {
        data.push_back(" " + key.leftJustified(6, ' '));
        return qint64(data.size());
    }
    Index::RecordAt at() const
    {
        return [this](qint64 recno) { const QByteArray& r = data[size_t(recno - 1)]; return r.isEmpty() ? nullptr : r.constData(); };
    }
};

std::vector<qint64> walk(const Index& index)
{
    std::vector<qint64> out;
    for (Index::Pos p = index.begin(); !index.atEnd(p); index.next(p))
        if (!index.unique() || index.isFirstOfKey(p))
            out.push_back(index.recnoAt(p));
    return out;
}

Index makeIndex(bool unique = false)
{
    return Index(KeyExpression::parse(QStringLiteral("k"), layout), unique);
}

} // namespace

TEST(Index, OrdersByKeyThenStoredOrder)
{
    Rows rows;
    for (const char* k : {"b", "a", "c", "a", "b"})
        rows.add(k);
    Index index = makeIndex();
    index.build(qint64(rows.data.size()), rows.at());
    EXPECT_EQ(walk(index), (std::vector<qint64>{2, 4, 1, 5, 3}));

    Index unique = makeIndex(true);
    unique.build(qint64(rows.data.size()), rows.at());
    EXPECT_EQ(walk(unique), (std::vector<qint64>{2, 1, 3}));
}

TEST(Index, LeavesDeletedRowsOut)
{
    Rows rows;
    rows.add("a");
    rows.data.push_back({});
    rows.add("b");
    Index index = makeIndex();
    index.build(3, rows.at());
    EXPECT_EQ(walk(index), (std::vector<qint64>{1, 3}));
}

TEST(Index, PrefixLowerBound)
{
    Rows rows;
    for (const char* k : {"2005a", "2004z", "2005b", "2006a"})
        rows.add(k);
    Index index = makeIndex();
    index.build(4, rows.at());
    Index::Pos p = index.lowerBound("2005", 4);
    EXPECT_EQ(index.recnoAt(p), 1);
    p = index.lowerBound("2005c", 5);
    EXPECT_EQ(index.recnoAt(p), 4);
    EXPECT_TRUE(index.atEnd(index.lowerBound("3", 1)));
}

// Random inserts and removals against a model, across block splits.
TEST(Index, StaysSortedThroughManyChanges)
{
    Index index = makeIndex();
    std::multimap<std::pair<QByteArray, qint64>, int> model;
    std::mt19937 random(42);
    for (qint64 recno = 1; recno <= 5000; ++recno) {
        const QByteArray key = QByteArray::number(int(random() % 700)).leftJustified(6, ' ');
        index.insert(key.constData(), recno);
        model.emplace(std::make_pair(key, recno), 0);
        if (recno % 3 == 0) {
            auto it = model.begin();
            std::advance(it, qint64(random() % model.size()));
            ASSERT_TRUE(index.remove(it->first.first.constData(), it->first.second));
            model.erase(it);
        }
    }
    ASSERT_EQ(index.size(), qint64(model.size()));
    std::vector<qint64> expected;
    for (const auto& [k, v] : model)
        expected.push_back(k.second);
    EXPECT_EQ(walk(index), expected);
    EXPECT_FALSE(index.remove("nosuch", 1));

    // Walking backwards gives the same entries.
    std::vector<qint64> backwards;
    Index::Pos p = index.lastPos();
    do
        backwards.push_back(index.recnoAt(p));
    while (index.previous(p));
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, expected);
}

TEST(Index, FileIsTrustedOnlyForTheSameTableState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.idx"));
    Rows rows;
    for (const char* k : {"b", "a", "c"})
        rows.add(k);
    Index index = makeIndex();
    index.build(3, rows.at());
    const TableStamp stamp{1000, 123456789, 3};
    index.save(path, stamp);

    Index loaded = makeIndex();
    ASSERT_TRUE(loaded.load(path, stamp));
    EXPECT_EQ(walk(loaded), (std::vector<qint64>{2, 1, 3}));

    EXPECT_FALSE(loaded.load(path, {1000, 123456790, 3})) << "table changed since";
    EXPECT_FALSE(loaded.load(path, {1001, 123456789, 3}));
    EXPECT_FALSE(makeIndex(true).load(path, stamp)) << "unique flag differs";
    Index other(KeyExpression::parse(QStringLiteral("UPPER(k)"), layout), false);
    EXPECT_FALSE(other.load(path, stamp)) << "another expression";
    EXPECT_FALSE(loaded.load(dir.filePath(QStringLiteral("missing.idx")), stamp));

    // Foreign or damaged files.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    QByteArray swapped = bytes;
    std::swap_ranges(swapped.end() - 10, swapped.end(), swapped.end() - 20); // entries out of order
    f.seek(0);
    f.write(swapped);
    f.close();
    EXPECT_FALSE(loaded.load(path, stamp));
    EXPECT_EQ(loaded.size(), 0);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.left(bytes.size() - 3));
    f.close();
    EXPECT_FALSE(loaded.load(path, stamp));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\x00\x01 CDX foreign");
    f.close();
    EXPECT_FALSE(loaded.load(path, stamp));
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A built index is the one that inserting its rows one by one makes, whatever the
// key's width, the length of the prefixes rows share, duplicates or deleted rows;
// a loaded one changes like a built one.
TEST(Index, BuildSortsLikeInsertionByteForByte)
{
    const RecordLayout wide = RecordLayout::of({{QStringLiteral("k"), 'C', 45, 0}});
    const KeyExpression key = KeyExpression::parse(QStringLiteral("k"), wide);
    std::mt19937 random(7);
    struct Case {
        const char* what;
        int rows;
        int sharedPrefix; // bytes every key starts with
        int distinct;     // distinct keys
    };
    for (const Case& c : {Case{"empty", 0, 0, 1}, Case{"one row", 1, 0, 1}, Case{"short distinct keys", 300, 0, 1000},
             Case{"many duplicates", 2000, 0, 5}, Case{"prefix past eight bytes", 3000, 20, 40},
             Case{"keys equal but the record number", 700, 45, 1}, Case{"long runs of one key", 5000, 9, 3}}) {
        SCOPED_TRACE(c.what);
        std::vector<QByteArray> data;
        const QByteArray prefix = QByteArray("2007 05bXWcp00001 Иванова Анна Петровна").leftJustified(c.sharedPrefix, 'x').left(c.sharedPrefix);
        for (int i = 0; i < c.rows; ++i) {
            const QByteArray k = (prefix + QByteArray::number(int(random() % c.distinct) * 7919)).leftJustified(45, ' ').left(45);
            data.push_back(i % 11 == 5 ? QByteArray() : " " + k);
        }
        const auto at = [&](qint64 recno) { const QByteArray& r = data[size_t(recno - 1)]; return r.isEmpty() ? nullptr : r.constData(); };

        Index built(key, false);
        built.build(qint64(data.size()), at);
        Index inserted(key, false);
        for (qint64 recno = 1; recno <= qint64(data.size()); ++recno)
            if (at(recno))
                inserted.insert(at(recno) + 1, recno);

        QTemporaryDir dir;
        const TableStamp stamp{1, 2, qint64(data.size())};
        built.save(dir.filePath(QStringLiteral("built.idx")), stamp);
        inserted.save(dir.filePath(QStringLiteral("inserted.idx")), stamp);
        ASSERT_EQ(fileBytes(dir.filePath(QStringLiteral("built.idx"))), fileBytes(dir.filePath(QStringLiteral("inserted.idx"))));

        // Changes spread over the blocks of a loaded index.
        Index loaded(key, false);
        ASSERT_TRUE(loaded.load(dir.filePath(QStringLiteral("built.idx")), stamp));
        for (Index* ix : {&loaded, &inserted}) {
            for (qint64 recno = 3; recno <= qint64(data.size()); recno += 97) {
                if (at(recno)) {
                    ASSERT_TRUE(ix->remove(at(recno) + 1, recno));
                }
            }
            for (int i = 0; i < 600 && c.rows > 0; ++i)
                ix->insert(data[size_t(i * 13 % c.rows)].isEmpty() ? prefix.leftJustified(45, ' ').constData() : data[size_t(i * 13 % c.rows)].constData() + 1,
                    qint64(data.size()) + 1 + i);
        }
        const TableStamp later{1, 2, qint64(data.size()) + 600};
        loaded.save(dir.filePath(QStringLiteral("loaded.idx")), later);
        inserted.save(dir.filePath(QStringLiteral("inserted.idx")), later);
        EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("loaded.idx"))), fileBytes(dir.filePath(QStringLiteral("inserted.idx"))));
        EXPECT_EQ(walk(loaded), walk(inserted));
    }
}
