#include "kit/form.h"
#include "kit/page_press.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "kit/qt_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A page of figures with a caption (which passes a press on to the page) and a
// read-only box (which takes it).
struct Page {
    QWidget page;
    QLabel* caption = new QLabel(QStringLiteral("Органы грудной клетки"), &page);
    QLineEdit* box = new QLineEdit(&page);
    Page()
    {
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(caption);
        layout->addWidget(box);
        box->setReadOnly(true);
        page.resize(300, 120);
        page.show();
    }
};

TEST(PagePress, OnePressRunsTheActionOnceWhereverItLands)
{
    Page p;
    int runs = 0;
    kit::PagePress::watch(&p.page, [&] { ++runs; });
    for (QWidget* target : {static_cast<QWidget*>(p.caption), static_cast<QWidget*>(p.box), &p.page}) {
        runs = 0;
        QTest::mouseClick(target, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(runs, 1) << target->metaObject()->className();
    }
}

TEST(PagePress, APressWhileTheActionRunsRunsNothing)
{
    testing_support::ScriptedPrompts prompts;
    Page p;
    int runs = 0;
    kit::PagePress::watch(&p.page, [&] {
        ++runs;
        // As when its message box lets the event loop run.
        QTest::mouseClick(p.caption, Qt::LeftButton);
        QApplication::processEvents();
        if (runs == 1)
            throw std::runtime_error("broken");
    });
    prompts.acknowledge();
    QTest::mouseClick(p.caption, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(prompts.messages().size(), 1); // the failure, through the guard
    QTest::mouseClick(p.caption, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(runs, 2);
}

// A form with a box whose leaving warns (and, when asked, keeps the focus) and a
// command button.
struct WarningForm {
    kit::Form form{kit::Form::Closable::No};
    QLineEdit* box = new QLineEdit(&form);
    QLineEdit* other = new QLineEdit(&form);
    QPushButton* command = nullptr;
    int runs = 0;
    bool refuse = false;

    WarningForm()
    {
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(box);
        layout->addWidget(other);
        command = form.addButton(QStringLiteral("command"), QStringLiteral("Команда"), {}, [this] { ++runs; });
        layout->addWidget(command);
        QObject::connect(qApp, &QApplication::focusChanged, &form, [this](QWidget* old, QWidget*) {
            if (old != box)
                return;
            kit::Prompts::current().message(kit::Prompts::attentionTitle(), {QStringLiteral("Проверьте")});
            if (refuse)
                box->setFocus();
        });
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        box->setFocus();
    }
    // A press and a release as the window gets them from the window system.
    void click()
    {
        const QPoint at = command->mapTo(&form, command->rect().center());
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

// The click of a WarningForm with a real message box (its own event loop),
// closed as soon as it shows; gives the number of boxes shown.
int clickThroughRealBox(WarningForm& f)
{
    kit::QtPrompts real;
    kit::Prompts::Install install(real);
    int boxes = 0;
    testing_support::whenModal([&](QWidget* box) {
        ++boxes;
        static_cast<QMessageBox*>(box)->accept();
    });
    f.click();
    return boxes;
}

TEST(PointerRule, TheClickThatLeftABoxRunsItsCommandAfterTheWarning)
{
    WarningForm f;
    EXPECT_EQ(clickThroughRealBox(f), 1);
    EXPECT_EQ(f.runs, 1);
    EXPECT_EQ(f.form.focusWidget(), f.command);

    // Without a warning (the focus is on the button now) the click is a click.
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    f.click();
    EXPECT_EQ(f.runs, 2);
}

TEST(PointerRule, AValueRefusedKeepsTheFocusAndTheCommandWaits)
{
    WarningForm f;
    f.refuse = true;
    EXPECT_EQ(clickThroughRealBox(f), 1);
    EXPECT_EQ(f.runs, 0);
    EXPECT_EQ(f.form.focusWidget(), f.box);
}

} // namespace
