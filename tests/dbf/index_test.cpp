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
