#include "kit/table_model.h"

#include "dbf/table.h"
#include "temp_program_folder.h"

#include <QTableView>

#include <gtest/gtest.h>

namespace {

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
    const auto shown = [&] {
        QStringList names;
        for (int r = 0; r < model.rowCount(); ++r)
            names << model.data(model.index(r, 0)).toString();
        return names;
    };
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

} // namespace
