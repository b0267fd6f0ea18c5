#include "kit/first_show.h"
#include "kit/form.h"

#include "display_driver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Under a window manager the focus comes with the window's activation: it goes
// to the first box the user can change, past a read-only one.
TEST(FirstShowOnDisplay, TheActivatedFormFocusesItsFirstChangeableBox)
{
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QVBoxLayout(&form);
    auto* year = new QLineEdit(QStringLiteral("2007"), &form);
    year->setReadOnly(true);
    auto* count = new QLineEdit(&form);
    layout->addWidget(year);
    layout->addWidget(count);
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    EXPECT_TRUE(testing_support::waitUntil([&] { return QApplication::focusWidget() == count; }));
}

// A grid of a stretched last column, as the row editors have it: on the
// display, with the window manager's frame, every column is whole and no
// horizontal scroll bar is needed.
TEST(FirstShowOnDisplay, AGridOpensWithItsColumnsWhole)
{
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QVBoxLayout(&form);
    auto* model = new QStandardItemModel(3, 13, &form);
    for (int c = 0; c < 13; ++c) {
        model->setHeaderData(c, Qt::Horizontal, c == 0 ? QStringLiteral("Группа") : QStringLiteral("XII"));
        for (int r = 0; r < 3; ++r)
            model->setItem(r, c, new QStandardItem(QStringLiteral("10.000")));
    }
    auto* grid = new QTableView(&form);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->resizeColumnsToContents();
    layout->addWidget(grid);
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    testing_support::waitUntil([] { return false; }, 100);
    EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width());
    EXPECT_LE(kit::wholeColumnsWidth(grid), grid->width());
    EXPECT_LE(form.frameGeometry().width(), form.screen()->availableGeometry().width());
}

} // namespace
