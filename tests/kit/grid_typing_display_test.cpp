/*
 * Types real keys on a grid over a temporary dbf table and checks that they all reach the cell's
 * editor. The first key opens the editor, the second is sent once the editor has the focus, and
 * Escape returns to the grid for the next row.
 */
#include "display_driver.h"
#include "form_driver.h"
#include "temp_program_folder.h"

#include "dbf/table.h"
#include "kit/field_delegate.h"
#include "kit/form.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"

#include <QApplication>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testing_support::waitUntil;

namespace {

// Keys typed on a grid's number cell reach the editor the first one opens: the
// first is not selected once the editor is open, and lost to the next.
TEST(GridOnDisplay, KeysTypedOnANumberCellAllLandInItsEditor)
{
    // Declared before the table, so the folder is removed after the table is gone.
    testing_support::TempProgramFolder dir;
    dbf::Table table = dbf::Table::create(dir.file(QStringLiteral("dbf/doses.dbf")), {{QStringLiteral("dose"), 'N', 8, 2}});
    table.appendBlank();
    table.setValue(u"dose", 2.5);
    // The second record stays blank and serves as the empty cell.
    table.appendBlank();
    table.first();
    kit::Form form(kit::Form::Closable::Yes);
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new QTableView(&form);
    layout->addWidget(grid);
    kit::TableModel model(table, {{QStringLiteral("dose"), QStringLiteral("Доза")}});
    grid->setModel(&model);
    grid->setItemDelegate(new kit::FieldDelegate(grid));
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row == 0 ? "a cell with a dose" : "an empty cell");
        grid->setFocus();
        // The cell is made current but not opened: opening it is the first key's work.
        grid->setCurrentIndex(model.index(row, 0));
        ASSERT_TRUE(waitUntil([&] { return grid->hasFocus(); }));
        testing_support::typeKeys(QStringLiteral("minus"));
        ASSERT_TRUE(waitUntil([] { return qobject_cast<kit::NumberEdit*>(QApplication::focusWidget()) != nullptr; }));
        auto* editor = qobject_cast<kit::NumberEdit*>(QApplication::focusWidget());
        waitUntil([] { return false; }, 100); // the next key a moment later
        testing_support::typeKeys(QStringLiteral("2"));
        waitUntil([&] { return editor->text() == QStringLiteral("-2"); }, 1000);
        // If the minus were selected when the editor opened, the 2 would replace it and the text
        // would be "2".
        EXPECT_EQ(editor->text(), QStringLiteral("-2"));
        testing_support::typeKeys(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return grid->hasFocus(); }));
    }
}

} // namespace
