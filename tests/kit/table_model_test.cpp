#include "kit/table_model.h"

#include "dbf/table.h"
#include "temp_program_folder.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

QStringList firstColumn(const kit::TableModel& model)
{
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r)
        names << model.data(model.index(r, 0)).toString();
    return names;
}

// A grid over the rows of one passport, as the row editors of the sections show them.
TEST(TableModelRange, ShowsTheRowsOfOneKeyInIndexOrderAndFollowsTheCursor)
{
    testing_support::TempProgramFolder dir;
    dbf::Table table = dbf::Table::create(dir.file(QStringLiteral("dbf/person.dbf")), {{QStringLiteral("year"), 'C', 4},
                                                                                       {QStringLiteral("cod"), 'C', 12},
                                                                                       {QStringLiteral("fam"), 'C', 20}});
    const char16_t* rows[][3] = {
        {u"2007", u"05bXWcp00001", u"Сидоров"}, // 1
        {u"2006", u"05bXWcp00001", u"Архипов"}, // 2
        {u"2007", u"05bXWmp00001", u"Борисов"}, // 3
        {u"2007", u"05bXWcp00001", u"Иванов"},  // 4
    };
    for (const auto& r : rows)
        table.append({{QStringLiteral("year"), QString::fromUtf16(r[0])},
                      {QStringLiteral("cod"), QString::fromUtf16(r[1])},
                      {QStringLiteral("fam"), QString::fromUtf16(r[2])}});
    table.openIndex(dir.file(QStringLiteral("dbf/person.idx")), QStringLiteral("year+cod+fam"));
    table.goTo(1);

    QTableView grid;
    kit::TableModel model(table, {{QStringLiteral("fam"), QStringLiteral("Фамилия")}},
                          {QStringLiteral("2007"), QStringLiteral("05bXWcp00001")});
    grid.setModel(&model);
    model.follow(grid.selectionModel());
    const auto shown = [&] { return firstColumn(model); };
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Иванов"), QStringLiteral("Сидоров")}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(table.recno(), 1) << "loading moved the cursor";

    grid.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(table.recno(), 4);

    model.setKeyRange({QStringLiteral("2007")});
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Иванов"), QStringLiteral("Сидоров"), QStringLiteral("Борисов")}));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    model.setKeyRange({QStringLiteral("2008")});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_EQ(table.recno(), 4);
}

// A name typed over in place moves its row to its place in the name order,
// the grid's current row and the table's cursor going with it; a row whose new
// key leaves the passport leaves the grid.
TEST(TableModelRange, ARowWhoseKeyIsWrittenMovesToItsPlace)
{
    testing_support::TempProgramFolder dir;
    dbf::Table table = dbf::Table::create(dir.file(QStringLiteral("dbf/w_eqp1.dbf")), {{QStringLiteral("cod"), 'C', 12},
                                                                                      {QStringLiteral("name1"), 'C', 20},
                                                                                      {QStringLiteral("note"), 'C', 20}});
    for (const char16_t* name : {u"Арфа", u"Бор", u"Вал"})
        table.append({{QStringLiteral("cod"), QStringLiteral("05bXWcp00001")}, {QStringLiteral("name1"), QString::fromUtf16(name)}});
    table.openIndex(dir.file(QStringLiteral("dbf/w_eqp1.idx")), QStringLiteral("cod+name1"));
    table.first();

    QTableView grid;
    kit::TableModel model(table, {{QStringLiteral("name1"), QStringLiteral("Наименование")}, {QStringLiteral("note"), QStringLiteral("-")}},
                          {QStringLiteral("05bXWcp00001")});
    grid.setModel(&model);
    model.follow(grid.selectionModel());
    const auto shown = [&] { return firstColumn(model); };
    grid.setCurrentIndex(model.index(0, 0));
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("Гиря")));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Бор"), QStringLiteral("Вал"), QStringLiteral("Гиря")}));
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(table.recno(), 1);

    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("заметка"))); // no key field: nothing moves
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Бор"), QStringLiteral("Вал"), QStringLiteral("Гиря")}));

    ASSERT_TRUE(model.setData(model.index(2, 0), QStringLiteral("Авось")));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Авось"), QStringLiteral("Бор"), QStringLiteral("Вал")}));
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

} // namespace
