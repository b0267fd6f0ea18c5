#include "form3_folder.h"

#include "display_driver.h"

#include "dbf/table.h"
#include "territorial/form3dose/d32.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/pat2_form.h"

#include <QApplication>

namespace territorial::test {
namespace {

// The counts form and d32 open with the keyboard in their first count, not in
// the read-only method name or year above it.
TEST_F(Form3Folder, TheCountsFormAndTable3000FocusTheirFirstCountOnTheDisplay)
{
    add(s("pat_2"), {}, {});
    add(s("dos3_3"), {}, {});
    Form3Tables tables(state, dbf());
    {
        dbf::Table pat2 = dbf::Table::open(path(s("pat_2")));
        ASSERT_TRUE(pat2.first());
        Pat2Form form(pat2, tables, state, s("heading"));
        ASSERT_TRUE(testing_support::showOnDisplay(&form));
        EXPECT_TRUE(testing_support::waitUntil([] {
            return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"pp0111";
        }));
        form.hide();
    }
    {
        ASSERT_TRUE(tables.seek(tables.wrk3));
        D32Form form(tables, state, *reports);
        ASSERT_TRUE(testing_support::showOnDisplay(&form));
        EXPECT_TRUE(testing_support::waitUntil([] {
            return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"r01_03";
        }));
        form.hide();
    }
}

} // namespace
} // namespace territorial::test
