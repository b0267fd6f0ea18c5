#include "table_fixture.h"

#include "dbf/index.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>

using dbf::SeekMode;
using dbf::Table;

namespace {

QList<dbf::Field> staffFields()
{
    return {{QStringLiteral("YEAR"), 'C', 4, 0},
            {QStringLiteral("COD"), 'C', 12, 0},
            {QStringLiteral("NUM"), 'C', 5, 0},
            {QStringLiteral("FAM"), 'C', 20, 0},
            {QStringLiteral("BORN"), 'D', 8, 0},
            {QStringLiteral("DOSE"), 'N', 8, 2},
            {QStringLiteral("NOTE"), 'M', 10, 0}};
}

void addStaff(Table& t, const QString& year, const QString& cod, const QString& num, const QString& fam = {})
{
    t.appendBlank();
    t.setValue(u"year", year);
    t.setValue(u"cod", cod);
    t.setValue(u"num", num);
    t.setValue(u"fam", fam);
}

// The record numbers in the table's current order.
std::vector<qint64> walk(Table& t)
{
    std::vector<qint64> out;
    for (bool ok = t.first(); ok; ok = t.next())
        out.push_back(t.recno());
    return out;
}

std::vector<qint64> walkBack(Table& t)
{
    std::vector<qint64> out;
    for (bool ok = t.last(); ok; ok = t.previous())
        out.push_back(t.recno());
    std::reverse(out.begin(), out.end());
    return out;
}

// What the order must be: visible rows sorted by key, then stored order.
std::vector<qint64> expectedOrder(Table& t, const std::function<QString(Table&)>& key, bool unique = false)
{
    std::vector<std::pair<QString, qint64>> rows;
    const int saved = t.order();
    t.setOrder(-1);
    for (bool ok = t.first(); ok; ok = t.next())
        rows.emplace_back(key(t), t.recno());
    t.setOrder(saved);
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<qint64> out;
    QString previous;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (unique && i > 0 && rows[i].first == previous)
            continue;
        previous = rows[i].first;
        out.push_back(rows[i].second);
    }
    return out;
}

QString yearCodNum(Table& t) { return t.text(u"year") + t.text(u"cod") + t.text(u"num"); }

} // namespace

class TableIndex : public TableTest {
protected:
    Table staff()
    {
        Table t = Table::create(file(QStringLiteral("person.dbf")), staffFields());
        addStaff(t, QStringLiteral("2006"), QStringLiteral("02abcmp00002"), QStringLiteral("00001"), QStringLiteral("Петров"));
        addStaff(t, QStringLiteral("2005"), QStringLiteral("02abcmp00001"), QStringLiteral("00002"), QStringLiteral("иванов"));
        addStaff(t, QStringLiteral("2005"), QStringLiteral("02abcmp00001"), QStringLiteral("00001"), QStringLiteral("Сидоров"));
        addStaff(t, QStringLiteral("2005"), QStringLiteral("02abccp00003"), QStringLiteral("00001"), QStringLiteral("Ёлкин"));
        return t;
    }
};

TEST_F(TableIndex, CatalogueKeysOrderAndSeek)
{
    Table t = staff();
    t.goTo(1);
    t.setValue(u"born", QDate(1970, 5, 1));
    t.setValue(u"dose", 3.5);
    t.goTo(3);
    t.setValue(u"dose", 12.25);
    struct Case {
        const char* expression;
        std::vector<qint64> order;
        QString sought;
        qint64 found; // 0: not found
    } cases[] = {
        {"year+cod+num", {4, 3, 2, 1}, QStringLiteral("200502abcmp00001"), 3},
        {"year+cod", {4, 2, 3, 1}, QStringLiteral("2005  "), 0},
        {"cod+year", {4, 2, 3, 1}, QStringLiteral("02abcc"), 4},
        {"DTOS(born)+num", {3, 4, 2, 1}, QStringLiteral("19700501"), 1},
        {"STR(dose,8,2)", {2, 4, 1, 3}, QStringLiteral("   12.25"), 3},
        {"dose", {2, 4, 1, 3}, QStringLiteral("3.5"), 1},
        {"UPPER(fam)", {4, 2, 1, 3}, QStringLiteral("ИВАН"), 2},
        {"LEFT(cod,2)+SUBSTR(cod,6,1)+RIGHT(num,1)", {4, 1, 3, 2}, QStringLiteral("02m2"), 2},
        {"ALLTRIM(fam)+year", {4, 1, 3, 2}, QStringLiteral("Сидоров2005"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        t.closeIndexes();
        t.openIndex(file(QStringLiteral("k.idx")), QString::fromUtf8(c.expression));
        EXPECT_EQ(walk(t), c.order);
        EXPECT_EQ(walkBack(t), c.order);
        EXPECT_EQ(t.seek(c.sought), c.found != 0);
        EXPECT_EQ(t.recno(), c.found);
        EXPECT_EQ(t.eof(), c.found == 0);
        QFile::remove(file(QStringLiteral("k.idx")));
    }
}

TEST_F(TableIndex, PrefixAndWholeKeySeeks)
{
    Table t = staff();
    t.openIndex(file(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    EXPECT_TRUE(t.seek(QStringLiteral("2005")));
    EXPECT_EQ(t.recno(), 4) << "first of the year in key order";
    EXPECT_EQ(t.currentKey(), QStringLiteral("200502abccp0000300001"));
    EXPECT_FALSE(t.seek(QStringLiteral("2005"), SeekMode::WholeKey));
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.seek(QStringLiteral("200502abcmp0000100002"), SeekMode::WholeKey));
    EXPECT_EQ(t.recno(), 2);
    EXPECT_FALSE(t.seek(QStringLiteral("200502abcmp000010000299")));

    // Parts padded to their fields: a short code still finds only its own passport.
    const QString key = t.makeKey({QStringLiteral("2005"), QStringLiteral("02abc")});
    EXPECT_EQ(key, QStringLiteral("200502abc"));
    EXPECT_EQ(t.makeKey({QStringLiteral("5"), QStringLiteral("02abccp00003")}), QStringLiteral("5   02abccp00003"));
    EXPECT_TRUE(t.seek(t.makeKey({QStringLiteral("2005"), QStringLiteral("02abccp00003")})));
    EXPECT_EQ(t.recno(), 4);

    // A seek sees only the rows the filter shows.
    t.setFilter([](const Table& row) { return row.text(u"num") != u"00001"; });
    EXPECT_TRUE(t.seek(QStringLiteral("2005")));
    EXPECT_EQ(t.recno(), 2);
    EXPECT_FALSE(t.seek(QStringLiteral("2006")));
    t.setFilter({});

    // The seek runs in the controlling order of several open indexes.
    const int byName = t.openIndex(file(QStringLiteral("fam.idx")), QStringLiteral("UPPER(fam)"));
    EXPECT_EQ(t.order(), 0);
    t.setOrder(byName);
    EXPECT_TRUE(t.seek(QStringLiteral("ПЕТ")));
    EXPECT_EQ(t.recno(), 1);
    t.setOrder(-1);
    EXPECT_EQ(walk(t), (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_DBF_ERROR(t.seek(QStringLiteral("2005")), QString::fromUtf8("индекс"));
}

TEST_F(TableIndex, UniqueKeepsTheFirstVisibleRowOfEachKey)
{
    Table t = staff();
    t.openIndex(file(QStringLiteral("u.idx")), QStringLiteral("year+cod"), true);
    EXPECT_EQ(walk(t), (std::vector<qint64>{4, 2, 1}));
    t.goTo(2);
    t.deleteRow();
    EXPECT_EQ(walk(t), (std::vector<qint64>{4, 3, 1})) << "the next row of the key takes its place";
    t.recall(2);
    EXPECT_EQ(walk(t), (std::vector<qint64>{4, 2, 1}));
    EXPECT_EQ(walkBack(t), (std::vector<qint64>{4, 2, 1}));
}

TEST_F(TableIndex, CurrentRowIsKeptAcrossAnEditOfItsKey)
{
    Table t = staff();
    t.openIndex(file(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    ASSERT_TRUE(t.seek(QStringLiteral("200502abcmp0000100001")));
    ASSERT_EQ(t.recno(), 3);
    t.setValue(u"year", QStringLiteral("2007"));
    EXPECT_EQ(t.recno(), 3);
    EXPECT_FALSE(t.next()) << "now the last in key order";
    EXPECT_TRUE(t.eof());
    ASSERT_TRUE(t.last());
    EXPECT_EQ(t.recno(), 3);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(t.recno(), 1);

    // A deleted current row stays current; the next step leaves from its place.
    ASSERT_TRUE(t.seek(QStringLiteral("200502abcm")));
    ASSERT_EQ(t.recno(), 2);
    t.deleteRow();
    EXPECT_EQ(t.recno(), 2);
    ASSERT_TRUE(t.next());
    EXPECT_EQ(t.recno(), 1);
    ASSERT_TRUE(t.previous());
    EXPECT_EQ(t.recno(), 4);
}

// Random appends, edits, deletions, recalls and packs: the index stays true throughout.
TEST_F(TableIndex, FollowsEveryChange)
{
    Table t = Table::create(file(QStringLiteral("person.dbf")), staffFields());
    t.openIndex(file(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    t.openIndex(file(QStringLiteral("fam.idx")), QStringLiteral("UPPER(fam)"), true);
    std::mt19937 random(7);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 600; ++step) {
        const int op = pick(10);
        if (op < 5 || t.recordCount() < 5) {
            addStaff(t, QString::number(2000 + pick(5)), QStringLiteral("02abcmp%1").arg(pick(30), 5, 10, QLatin1Char('0')),
                QStringLiteral("%1").arg(pick(50), 5, 10, QLatin1Char('0')), QStringLiteral("Фам%1").arg(pick(40)));
            t.setValue(u"note", QStringLiteral("заметка %1").arg(step));
        } else if (op < 7) {
            if (t.goTo(1 + pick(int(t.recordCount()))))
                t.setValue(u"num", QStringLiteral("%1").arg(pick(50), 5, 10, QLatin1Char('0')));
        } else if (op < 9) {
            if (t.goTo(1 + pick(int(t.recordCount()))))
                t.deleteRow();
            t.recall(1 + pick(int(t.recordCount())));
        } else if (step % 7 == 0) {
            t.pack();
        }
    }
    t.setOrder(0);
    EXPECT_EQ(walk(t), expectedOrder(t, yearCodNum));
    t.setOrder(1);
    EXPECT_EQ(walk(t), expectedOrder(t, [](Table& r) { return r.text(u"fam").toUpper(); }, true));

    // Saved and opened again: the same orders without a rebuild of the table's rows.
    const std::vector<qint64> before = (t.setOrder(0), walk(t));
    t.close();
    Table again = Table::open(file(QStringLiteral("person.dbf")));
    again.openIndex(file(QStringLiteral("person.idx")), QStringLiteral("year+cod+num"));
    EXPECT_EQ(walk(again), before);
    again.zap();
    EXPECT_EQ(walk(again), std::vector<qint64>{});
    addStaff(again, QStringLiteral("2001"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_TRUE(again.seek(QStringLiteral("2001x")));
}

TEST_F(TableIndex, StaleForeignAndMissingIndexFilesAreRebuilt)
{
    const QString idx = file(QStringLiteral("person.idx"));
    {
        Table t = staff();
        t.openIndex(idx, QStringLiteral("year+cod+num"));
    }
    ASSERT_TRUE(QFile::exists(idx));
    {
        // Changed without its index.
        Table t = Table::open(file(QStringLiteral("person.dbf")));
        t.goTo(1);
        t.setValue(u"year", QStringLiteral("1999"));
        addStaff(t, QStringLiteral("2005"), QStringLiteral("02abcmp00001"), QStringLiteral("00000"));
    }
    {
        Table t = Table::open(file(QStringLiteral("person.dbf")));
        t.openIndex(idx, QStringLiteral("year+cod+num"));
        EXPECT_EQ(walk(t), (std::vector<qint64>{1, 4, 5, 3, 2}));
    }
    write(idx, QByteArray("foreign index file \x00\x01\x02", 22));
    {
        Table t = Table::open(file(QStringLiteral("person.dbf")));
        t.openIndex(idx, QStringLiteral("year+cod+num"));
        EXPECT_EQ(walk(t), (std::vector<qint64>{1, 4, 5, 3, 2}));
    }
    QFile::remove(idx);
    {
        Table t = Table::open(file(QStringLiteral("person.dbf")));
        t.openIndex(file(QStringLiteral("PERSON.IDX")), QStringLiteral("year+cod+num"));
        EXPECT_EQ(walk(t), (std::vector<qint64>{1, 4, 5, 3, 2}));
    }
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("PERSON.IDX"))));
}

TEST_F(TableIndex, AnEditThatMovesNoKeyLeavesACurrentIndexFile)
{
    const QString idx = file(QStringLiteral("person.idx"));
    const QString path = file(QStringLiteral("person.dbf"));
    {
        Table t = staff();
        t.openIndex(idx, QStringLiteral("year+cod+num"));
        t.goTo(2);
        t.setValue(u"fam", QStringLiteral("Иванова"));
    }
    // Saved for the table as it is now, so the next open trusts it.
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const dbf::TableStamp now{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, 4};
    dbf::Index probe(dbf::KeyExpression::parse(QStringLiteral("year+cod+num"), dbf::RecordLayout::of(staffFields())), false);
    EXPECT_TRUE(probe.load(idx, now));
    EXPECT_EQ(probe.size(), 4);
}

TEST_F(TableIndex, ErrorsSayWhatIsWrong)
{
    Table t = staff();
    EXPECT_DBF_ERROR(t.openIndex(file(QStringLiteral("x.idx")), QStringLiteral("year+nosuch")), QString::fromUtf8("nosuch"));
    EXPECT_DBF_ERROR(t.openIndex(file(QStringLiteral("x.idx")), QStringLiteral("year+note")), QString::fromUtf8("note"));
    EXPECT_DBF_ERROR(t.openIndex(file(QStringLiteral("no/such/folder/x.idx")), QStringLiteral("year")), QString::fromUtf8("индексный файл"));
    EXPECT_DBF_ERROR(t.setOrder(3), QString::fromUtf8("не открыт"));
    EXPECT_EQ(t.order(), -1);
    EXPECT_DBF_ERROR(Table::open(file(QStringLiteral("absent.dbf"))), QString::fromUtf8("не найдена"));
}

// A scope keeps every walk and the count to the rows whose key begins with it,
// in any order that begins with the same field, under a filter, in a unique
// index, and gives nothing when no key begins with it.
TEST_F(TableIndex, ScopeKeepsWalksAndCountToItsKeys)
{
    Table t = Table::create(file(QStringLiteral("staff.dbf")), staffFields());
    const char* years[] = {"2008", "2006", "2007", "2007", "2009", "2007", "2006", "2007"};
    for (int i = 0; i < 8; ++i)
        addStaff(t, QString::fromLatin1(years[i]), QStringLiteral("05bXWcp%1").arg(8 - i, 5, 10, QChar(u'0')), QStringLiteral("00001"),
            QStringLiteral("Фам%1").arg(i % 3));
    t.goTo(4);
    t.deleteRow();
    const int byCode = t.openIndex(file(QStringLiteral("staff.idx")), QStringLiteral("year+cod"));
    const int byYear = t.openIndex(file(QStringLiteral("year.idx")), QStringLiteral("year"), true);
    const int byName = t.openIndex(file(QStringLiteral("name.idx")), QStringLiteral("year+UPPER(fam)"));

    const struct {
        const char* what;
        int order;
        QString scope;
        bool filtered;
        std::vector<qint64> rows;
    } cases[] = {
        {"year by code", byCode, QStringLiteral("2007"), false, {8, 6, 3}},
        {"year by name", byName, QStringLiteral("2007"), false, {8, 3, 6}},
        {"year and code", byCode, QStringLiteral("200705bXWcp00003"), false, {6}},
        {"under a filter", byCode, QStringLiteral("2007"), true, {6, 3}},
        {"unique index", byYear, QStringLiteral("2007"), false, {3}},
        {"first year", byCode, QStringLiteral("2006"), false, {7, 2}},
        {"last year", byCode, QStringLiteral("2009"), false, {5}},
        {"no such key", byCode, QStringLiteral("2010"), false, {}},
        {"before every key", byCode, QStringLiteral("1999"), false, {}},
        {"none", byCode, QString(), false, {7, 2, 8, 6, 3, 1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.setOrder(c.order);
        t.setFilter(c.filtered ? Table::Condition([](const Table& r) { return r.trimmedText(u"fam") != u"Фам1"; }) : Table::Condition());
        t.setScope(c.scope);
        EXPECT_EQ(walk(t), c.rows);
        EXPECT_EQ(walkBack(t), c.rows);
        EXPECT_EQ(t.count(), qint64(c.rows.size()));
        if (!c.rows.empty()) {
            // Stepping off either end of the scope leaves the cursor at eof or bof.
            t.last();
            EXPECT_FALSE(t.next());
            EXPECT_TRUE(t.eof());
            t.first();
            EXPECT_FALSE(t.previous());
            EXPECT_TRUE(t.bof());
        }
    }
    t.setScope(QString());
    t.setFilter({});
}

// Values by field number are the ones by name and through QVariant, whatever the
// type, blank or not; a name looked up once still finds its field after the
// table was reopened with another structure.
TEST_F(TableTest, TypedValuesByNumberMatchTheOnesByName)
{
    const QList<dbf::Field> fields = {{QStringLiteral("NAME"), 'C', 10, 0}, {QStringLiteral("DOSE"), 'N', 8, 2},
        {QStringLiteral("BORN"), 'D', 8, 0}, {QStringLiteral("OK"), 'L', 1, 0}, {QStringLiteral("NOTE"), 'M', 10, 0},
        {QStringLiteral("YEAR"), 'C', 4, 0}};
    Table t = Table::create(file(QStringLiteral("t.dbf")), fields);
    t.append({{QStringLiteral("NAME"), QStringLiteral("Ёж 12")}, {QStringLiteral("DOSE"), -1.25}, {QStringLiteral("BORN"), QDate(1970, 2, 28)},
        {QStringLiteral("OK"), true}, {QStringLiteral("NOTE"), QStringLiteral("3.5")}, {QStringLiteral("YEAR"), QStringLiteral("2007")}});
    t.appendBlank();
    for (bool ok = t.first(); ok; ok = t.next()) {
        for (int f = 0; f < t.fieldCount(); ++f) {
            SCOPED_TRACE(t.fields().at(f).name.toStdString() + " row " + std::to_string(t.recno()));
            const QVariant v = t.value(f);
            EXPECT_EQ(t.number(f), v.toDouble());
            EXPECT_EQ(t.date(f), v.toDate());
            EXPECT_EQ(t.logical(f), v.toBool());
            EXPECT_EQ(t.text(f), t.text(t.fields().at(f).name));
            EXPECT_EQ(t.trimmedText(f), t.trimmedText(t.fields().at(f).name.toLower()));
            EXPECT_EQ(t.number(f), t.number(t.fields().at(f).name));
        }
    }
    t.close();
    EXPECT_EQ(t.isOpen(), false);
    Table other = Table::create(file(QStringLiteral("u.dbf")), {{QStringLiteral("DOSE"), 'N', 5, 1}, {QStringLiteral("NAME"), 'C', 3, 0}});
    other.append({{QStringLiteral("DOSE"), 2.5}, {QStringLiteral("NAME"), QStringLiteral("abc")}});
    other.close();
    t = Table::open(file(QStringLiteral("u.dbf")));
    t.first();
    EXPECT_EQ(t.number(u"DOSE"), 2.5);
    EXPECT_EQ(t.text(u"NAME"), u"abc");
    EXPECT_EQ(t.fieldIndex(u"NOTE"), -1);
}

// A text read and kept stays what it was while the next rows are read, edited
// or the string itself is changed; one let go does not change what comes next.
TEST_F(TableTest, TextsKeptAcrossRowsStayAsTheyWere)
{
    Table t = Table::create(file(QStringLiteral("t.dbf")), {{QStringLiteral("NAME"), 'C', 8, 0}, {QStringLiteral("DOSE"), 'N', 6, 2}});
    const QStringList names{QStringLiteral("Ёж"), QStringLiteral("Петров  "), QString(), QStringLiteral("abc")};
    for (const QString& n : names)
        t.append({{QStringLiteral("NAME"), n}, {QStringLiteral("DOSE"), 1.5}});
    QStringList kept, trimmed;
    for (bool ok = t.first(); ok; ok = t.next()) {
        kept.append(t.text(0));
        trimmed.append(t.trimmedText(0));
        (void)t.text(0); // read and let go
        (void)t.trimmedText(u"name");
        QString changed = t.text(0);
        changed[0] = u'X';
        EXPECT_EQ(t.text(1), QStringLiteral("  1.50"));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(kept[i], names[i].leftJustified(8, u' '));
        EXPECT_EQ(trimmed[i], names[i].trimmed());
    }
    t.goTo(2);
    const QString before = t.text(0);
    t.setValue(0, QStringLiteral("Сидоров"));
    EXPECT_EQ(before, names[1].leftJustified(8, u' '));
    EXPECT_EQ(t.text(0), QStringLiteral("Сидоров "));
}

// Rows reached by jumps come from a few cached chunks of the file: every read,
// in any order, sees every write, append and deletion made before it, in this
// table and in the file.
TEST_F(TableIndex, JumpsSeeEveryChange)
{
    Table t = Table::create(file(QStringLiteral("staff.dbf")), staffFields());
    std::vector<QString> fam;
    for (int i = 0; i < 3000; ++i) {
        addStaff(t, QStringLiteral("2007"), QStringLiteral("05bXWcp%1").arg(i % 700, 5, 10, QChar(u'0')), QStringLiteral("00001"),
            QStringLiteral("Фам%1").arg(i));
        fam.push_back(QStringLiteral("Фам%1").arg(i));
    }
    t.openIndex(file(QStringLiteral("staff.idx")), QStringLiteral("year+cod"));
    std::vector<bool> deleted(fam.size());
    std::mt19937 random(3);
    for (int step = 0; step < 4000; ++step) {
        const qint64 r = qint64(random() % fam.size()) + 1;
        switch (random() % 5) {
        case 0:
            ASSERT_EQ(t.goTo(r), !deleted[size_t(r - 1)]);
            if (!deleted[size_t(r - 1)]) {
                t.setValue(u"fam", QStringLiteral("Новая%1").arg(step));
                fam[size_t(r - 1)] = QStringLiteral("Новая%1").arg(step);
            }
            break;
        case 1:
            addStaff(t, QStringLiteral("2006"), QStringLiteral("05bXWcp00001"), QStringLiteral("00002"), QStringLiteral("Доб%1").arg(step));
            fam.push_back(QStringLiteral("Доб%1").arg(step));
            deleted.push_back(false);
            break;
        case 2:
            if (t.goTo(r)) {
                t.deleteRow();
                deleted[size_t(r - 1)] = true;
            }
            break;
        case 3:
            ASSERT_EQ(t.valueAt(r, t.fieldIndex(u"fam")).toString().trimmed(), fam[size_t(r - 1)]) << r;
            ASSERT_EQ(t.isDeleted(r), deleted[size_t(r - 1)]) << r;
            break;
        default:
            // A walk reads far ahead, over rows that chunks of jumps may hold too.
            for (qint64 w = r; w < std::min<qint64>(r + 40, qint64(fam.size())); ++w)
                ASSERT_EQ(t.valueAt(w, t.fieldIndex(u"fam")).toString().trimmed(), fam[size_t(w - 1)]) << w;
        }
    }
    // The index order visits every row left, and the file holds what was read.
    qint64 visible = 0;
    for (bool ok = t.first(); ok; ok = t.next()) {
        ASSERT_EQ(t.trimmedText(u"fam"), fam[size_t(t.recno() - 1)]);
        ++visible;
    }
    EXPECT_EQ(visible, qint64(std::count(deleted.begin(), deleted.end(), false)));
    t.close();
    Table again = Table::open(file(QStringLiteral("staff.dbf")));
    for (qint64 r = 1; r <= qint64(fam.size()); r += 7)
        ASSERT_EQ(again.valueAt(r, again.fieldIndex(u"fam")).toString().trimmed(), fam[size_t(r - 1)]) << r;
}

// writeIndex leaves the very file that openIndex saves for a missing one,
// whether the entries fit its memory or are sorted in runs; a file that holds it
// already is left alone, and one that differs in any entry is written anew.
TEST_F(TableIndex, AWrittenIndexFileIsTheOneOpeningSaves)
{
    const QString path = file(QStringLiteral("staff.dbf"));
    {
        Table t = Table::create(path, staffFields());
        std::mt19937 random(31);
        const QStringList names{QStringLiteral("Петров"), QStringLiteral("иванов"), QStringLiteral("Ёлкин"), QString()};
        for (int i = 0; i < 5000; ++i) {
            addStaff(t, QString::number(2004 + int(random() % 3)), QStringLiteral("02abcmp%1").arg(random() % 40, 5, 10, QChar(u'0')),
                     QStringLiteral("%1").arg(random() % 100, 5, 10, QChar(u'0')), names[int(random() % names.size())]);
            if (i % 7 == 3)
                t.deleteRow();
        }
    }
    for (const QString& key : {QStringLiteral("year+cod+num"), QStringLiteral("UPPER(fam)+DTOS(born)+num+year")}) {
        SCOPED_TRACE(key.toStdString());
        const QString opened = file(QStringLiteral("opened.idx"));
        const QString written = file(QStringLiteral("written.idx"));
        QFile::remove(opened);
        Table::open(path).openIndex(opened, key);
        const QByteArray expected = bytes(opened);
        for (const qint64 memory : {qint64(1) << 30, qint64(40'000)}) { // the second: runs of 1,024 entries
            QFile::remove(written);
            Table::open(path).writeIndex(written, key, memory);
            EXPECT_EQ(bytes(written), expected) << memory;
        }

        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        const auto setOld = [&] {
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        };
        setOld();
        Table::open(path).writeIndex(written, key, qint64(1) << 30);
        EXPECT_EQ(QFileInfo(written).lastModified(), old) << "a file that holds the index is not written";

        // Each file differs from the index in one way; each is written anew.
        // The header (64 bytes, the key's width at 20, the entries' count at 56), the expression, the entries.
        const int width = int(qFromLittleEndian<quint32>(expected.constData() + 20));
        const int e = width + 4;
        const qsizetype start = 64 + key.toUtf8().size();
        qsizetype copied = -1; // an entry given the key of the one before it, still in order
        for (qsizetype at = start + e; at < expected.size() && copied < 0; at += e) {
            if (std::memcmp(expected.constData() + at - e, expected.constData() + at, size_t(width)) != 0
                && qFromBigEndian<quint32>(expected.constData() + at + width) > qFromBigEndian<quint32>(expected.constData() + at - e + width))
                copied = at;
        }
        ASSERT_GT(copied, 0);
        QByteArray wrongKey = expected;
        wrongKey.replace(copied, width, expected.mid(copied - e, width));
        QByteArray lastLost = expected;
        lastLost.chop(e);
        qint64 entries = 0;
        std::memcpy(&entries, lastLost.constData() + 56, 8);
        --entries;
        lastLost.replace(56, 8, QByteArray(reinterpret_cast<const char*>(&entries), 8));
        QByteArray otherState = expected;
        otherState[40] = char(otherState[40] ^ 1); // the table's modification time
        QByteArray deletedRow = expected; // the first entry names row 4, which is deleted
        qToBigEndian(quint32(4), deletedRow.data() + start + width);
        for (const QByteArray& damaged : {wrongKey, lastLost, otherState, deletedRow, expected.left(expected.size() - 3)}) {
            write(written, damaged);
            setOld();
            Table::open(path).writeIndex(written, key, qint64(1) << 30);
            EXPECT_EQ(bytes(written), expected);
            EXPECT_NE(QFileInfo(written).lastModified(), old);
        }
    }
}
