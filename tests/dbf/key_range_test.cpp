/*
 * Checks that a key range yields the rows under one index prefix, in index order. The tests share
 * six rows and one index over all three fields. A range moves the cursor of the table it was built
 * on, so results are read both from the range and from the table's position. An index has to be in
 * control before a range is walked.
 */
#include "table_fixture.h"

#include "dbf/key_range.h"

using dbf::KeyRange;
using dbf::Table;

namespace {

// Passport rows by year + code + number, stored out of key order.
class KeyRangeTest : public TableTest {
protected:
    void SetUp() override
    {
        t = Table::create(file(QStringLiteral("person.dbf")), {{QStringLiteral("year"), 'C', 4, 0},
                                                              {QStringLiteral("cod"), 'C', 12, 0},
                                                              {QStringLiteral("num"), 'C', 3, 0}});
        const char* rows[][3] = {
            {"2007", "05bXWcp00001", "002"}, // 1
            {"2006", "05bXWcp00001", "001"}, // 2
            {"2007", "05bXWcp0000", "001"},  // 3: a shorter code
            {"2007", "05bXWcp00001", "001"}, // 4
            {"2007", "05bXWmp00001", "001"}, // 5
            {"2007", "05bXWcp00001", "003"}, // 6
        };
        for (const auto& r : rows)
            t.append({{QStringLiteral("year"), QString::fromLatin1(r[0])},
                      {QStringLiteral("cod"), QString::fromLatin1(r[1])},
                      {QStringLiteral("num"), QString::fromLatin1(r[2])}});
        // Opened after the appends, so the index covers rows already stored. Its order is 2, 3, 4,
        // 1, 6, 5.
        t.openIndex(file(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    }

    QList<qint64> passport(const QString& year, const QString& cod)
    {
        return KeyRange::ofParts(t, {year, cod}).recnos();
    }

    // Assigned in SetUp, since the path needs the test's folder. As a member of the derived class
    // it is destroyed before that folder is removed.
    Table t;
};

TEST_F(KeyRangeTest, TakesTheRowsOfWholeValuesInIndexOrder)
{
    EXPECT_EQ(passport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001")), (QList<qint64>{4, 1, 6}));
    // A code that another one begins with has its own rows only.
    EXPECT_EQ(passport(QStringLiteral("2007"), QStringLiteral("05bXWcp0000")), QList<qint64>{3});
    // Row 3 precedes row 4 because its code is one character short and the blank filling the field
    // sorts before "1".
    EXPECT_EQ(KeyRange::ofParts(t, {QStringLiteral("2007")}).recnos(), (QList<qint64>{3, 4, 1, 6, 5}));
    // A raw prefix is a prefix, as a seek takes it.
    EXPECT_EQ(KeyRange(t, QStringLiteral("200705bXWcp0000")).recnos(), (QList<qint64>{3, 4, 1, 6}));
    EXPECT_TRUE(passport(QStringLiteral("2008"), QStringLiteral("05bXWcp00001")).isEmpty());
    EXPECT_TRUE(t.eof());
}

TEST_F(KeyRangeTest, EndsAtTheEndOfTheTableOrOfTheRange)
{
    KeyRange last = KeyRange::ofParts(t, {QStringLiteral("2007"), QStringLiteral("05bXWmp00001")});
    ASSERT_TRUE(last.first());
    EXPECT_EQ(t.recno(), 5);
    EXPECT_FALSE(last.next());
    EXPECT_TRUE(t.eof());

    // Row 3 follows in the index here, so the range has to end by its key and not for want of
    // rows.
    KeyRange first = KeyRange::ofParts(t, {QStringLiteral("2006")});
    ASSERT_TRUE(first.first());
    EXPECT_FALSE(first.next());
    EXPECT_TRUE(t.eof()) << "left on a row past the range";
}

TEST_F(KeyRangeTest, SeesOnlyVisibleRows)
{
    t.goTo(1);
    t.deleteRow();
    t.setFilter([](const Table& row) { return row.trimmedText(u"num") != u"003"; });
    // Row 1 is deleted and the filter hides row 6, which leaves row 4 of the three.
    EXPECT_EQ(passport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001")), QList<qint64>{4});
}

TEST_F(KeyRangeTest, VisitsMayDeleteAndAppend)
{
    KeyRange range = KeyRange::ofParts(t, {QStringLiteral("2007"), QStringLiteral("05bXWcp00001")});
    QList<qint64> visited;
    const qint64 n = range.forEach([&](Table& row) {
        visited << row.recno();
        if (row.recno() == 4) {
            row.deleteRow();
            // The new row 7 sorts ahead of row 4 and becomes current, yet the walk must go on to
            // row 1 and not visit row 7.
            row.append({{QStringLiteral("year"), QStringLiteral("2007")},
                        {QStringLiteral("cod"), QStringLiteral("05bXWcp00001")},
                        {QStringLiteral("num"), QStringLiteral("000")}});
        }
    });
    EXPECT_EQ(visited, (QList<qint64>{4, 1, 6}));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(range.recnos(), (QList<qint64>{7, 1, 6}));
}

TEST_F(KeyRangeTest, NeedsAnIndex)
{
    t.setOrder(-1);
    EXPECT_THROW(KeyRange(t, QStringLiteral("2007")).first(), dbf::Error);
}

} // namespace
