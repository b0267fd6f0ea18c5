#include "earlier_folder.h"

#include "display_driver.h"

#include "kit/qt_prompts.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace territorial::test {
namespace {

class GridOnDisplay : public EarlierFolder {};

TEST_F(GridOnDisplay, AClickOnARowCaptionOfTheMeansComputesOnceAndKeepsTheProgram)
{
    // Doses without procedures: a box for each at every computation, each with
    // its own event loop, inside which nothing may compute again.
    addRow(s("1"), s("0"), {{s("fcd_11"), 0.5}, {s("fcd_21"), 0.2}});
    F3OldTables tables(state, dbf());
    state.gcstrf = tables.key();
    kit::QtPrompts real;
    kit::Prompts::Install install(real);
    BrDos3Form form(tables.wrk1, &tables.dos3_m, state, QStringLiteral("(рассчитанные дозы)    все пациенты"));
    form.warn = [] {};
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    testing_support::BoxCloser closer;
    form.pages()->setCurrentIndex(2);
    ASSERT_EQ(closer.texts().size(), 2);
    QLabel* caption = nullptr;
    for (QLabel* label : form.pages()->widget(2)->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("Органы грудной клетки"))
            caption = label;
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(testing_support::waitUntil([&] { return form.isActiveWindow(); }));
    testing_support::pointerClick(caption);
    ASSERT_TRUE(testing_support::waitUntil([&] { return closer.texts().size() >= 4 && form.isActiveWindow(); }));
    testing_support::waitUntil([] { return false; }, 300);
    EXPECT_EQ(closer.texts().size(), 4);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.mean(2, 1)->text(), state.p_bl);
}

} // namespace
} // namespace territorial::test
