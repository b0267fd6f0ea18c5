#include "form3_folder.h"

#include "display_driver.h"

#include "dbf/table.h"
#include "kit/qt_prompts.h"
#include "kit/report_library.h"
#include "territorial/form3dose/d31.h"
#include "territorial/form3dose/d32.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/form3dose/pat2_form.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace territorial::test {
namespace {

class Form3OnDisplay : public Form3Folder {
protected:
    // The tables as the hub holds them, once the rows are in.
    Form3Tables& open()
    {
        tables = std::make_unique<Form3Tables>(state, dbf());
        return *tables;
    }

    // No close box: the window manager is asked for no close, minimise or maximise.
    static void expectNoCloseBox(QWidget* form)
    {
        form->resize(900, 600);
        ASSERT_TRUE(testing_support::showOnDisplay(form));
        testing_support::expectNoCloseBoxAskedFor(form);
        // A close offered anyway (openbox's Alt+F4) leaves it open.
        testing_support::typeKeys(QStringLiteral("alt+F4"));
        testing_support::waitUntil([] { return false; }, 300);
        EXPECT_TRUE(form->isVisible());
        form->hide();
    }

    std::unique_ptr<Form3Tables> tables;
};

TEST_F(Form3OnDisplay, TheCountsFormAndBothTablesEditorsHaveNoCloseBox)
{
    add(s("pat_2"), {}, {});
    add(s("dos3_3"), {}, {});
    {
        dbf::Table pat2 = dbf::Table::open(path(s("pat_2")));
        ASSERT_TRUE(pat2.first());
        Pat2Form form(pat2, open(), state, s("heading"));
        SCOPED_TRACE("pat_2");
        expectNoCloseBox(&form);
    }
    {
        ASSERT_TRUE(tables->seek(tables->wrk3));
        D32Form form(*tables, state, *reports);
        SCOPED_TRACE("d32");
        expectNoCloseBox(&form);
    }
    {
        tables->seek(tables->wrk1, s("1"));
        tables->seek(tables->wrk2, s("1"));
        D31Form form(*tables, state, true, s("heading"), *reports);
        SCOPED_TRACE("d31");
        expectNoCloseBox(&form);
    }
}

TEST_F(Form3OnDisplay, AClickOnTheCaptionOfTheMeansPageComputesOnce)
{
    // A dose without procedures: one box at each computation.
    add(s("dos3_1"), s("1"), {});
    add(s("dos3_2"), s("1"), {{s("dd0111"), 0.5}});
    kit::QtPrompts real;
    kit::Prompts::Install install(real);
    open().seek(tables->wrk1, s("1"));
    tables->seek(tables->wrk2, s("1"));
    D31Form form(*tables, state, true, s("heading"), *reports);
    form.warn = [] {};
    form.resize(1200, 700);
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    form.pages()->setCurrentIndex(2);
    QLabel* caption = form.pages()->widget(2)->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    testing_support::BoxCloser closer;
    form.calc3(); // the boxes of one computation
    const qsizetype once = closer.texts().size();
    ASSERT_GT(once, 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return form.isActiveWindow(); }));
    testing_support::pointerClick(caption);
    ASSERT_TRUE(testing_support::waitUntil([&] { return closer.texts().size() >= 2 * once && form.isActiveWindow(); }));
    testing_support::waitUntil([] { return false; }, 300);
    EXPECT_EQ(closer.texts().size(), 2 * once);
    EXPECT_TRUE(form.isVisible());
}

} // namespace
} // namespace territorial::test
