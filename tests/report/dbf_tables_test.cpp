#include "report/dbf_tables.h"

#include "dbf/table.h"
#include "report/error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DbfTables, RowsInStoredOrderWithoutDeletedOnes)
{
    QTemporaryDir dir;
    {
        dbf::Table t = dbf::Table::create(dir.filePath(QStringLiteral("PERSON_P.DBF")),
                                          {{QStringLiteral("fio"), 'C', 20, 0}, {QStringLiteral("dose"), 'N', 7, 2},
                                           {QStringLiteral("d"), 'D', 8, 0}, {QStringLiteral("idk"), 'L', 1, 0},
                                           {QStringLiteral("note"), 'M', 10, 0}});
        const char16_t* names[] = {u"Яковлев", u"Удален", u"Абрамов"};
        for (int i = 0; i < 3; ++i)
            t.append({{QStringLiteral("fio"), QString::fromUtf16(names[i])}, {QStringLiteral("dose"), 1.5 * i},
                      {QStringLiteral("d"), QDate(2006, 1, i + 1)}, {QStringLiteral("idk"), i == 2},
                      {QStringLiteral("note"), QStringLiteral("строка\r\nвторая")}});
        ASSERT_TRUE(t.goTo(2));
        t.deleteRow();
    }
    const report::TableData data = report::dbfTables(dir.path())(QStringLiteral("person_p"));
    ASSERT_EQ(data.fields.size(), 5);
    EXPECT_EQ(data.fieldIndex(u"DOSE"), 1);
    ASSERT_EQ(data.rows.size(), 2);
    EXPECT_EQ(data.rows[0][0].toString().trimmed(), QStringLiteral("Яковлев"));
    EXPECT_EQ(data.rows[1][0].toString().trimmed(), QStringLiteral("Абрамов"));
    EXPECT_DOUBLE_EQ(data.rows[1][1].toDouble(), 3.0);
    EXPECT_EQ(data.rows[1][2].toDate(), QDate(2006, 1, 3));
    EXPECT_TRUE(data.rows[1][3].toBool());
    EXPECT_EQ(data.rows[0][4].toString(), QStringLiteral("строка\r\nвторая"));
}

TEST(DbfTables, MissingOrDamagedTableIsNamed)
{
    QTemporaryDir dir;
    try {
        report::dbfTables(dir.path())(QStringLiteral("person_p"));
        FAIL() << "loaded";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"нет таблицы печати person_p")) << e.message().toStdString();
    }
    QFile bad(dir.filePath(QStringLiteral("bad_p.dbf")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x03garbage");
    bad.close();
    try {
        report::dbfTables(dir.path())(QStringLiteral("bad_p"));
        FAIL() << "loaded";
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.message().contains(u"bad_p")) << e.message().toStdString();
    }
}

} // namespace
