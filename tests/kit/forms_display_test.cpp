/*
 * Checks forms on a real display, where a window manager frames, activates, closes and places
 * them. Input arrives from outside, as keys, pointer clicks and xdotool commands, so its effect
 * comes later and the tests wait for a condition before they judge. Where nothing should happen,
 * they let a fixed time pass and then check that the form is unchanged. Each form is shown through
 * showOnDisplay() before it is used.
 */
#include "kit/form.h"

#include "kit/checked_boxes.h"

#include "display_driver.h"
#include "form_driver.h"

#include "kit/qt_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using testing_support::MotifHints;
using testing_support::waitUntil;

// Moves and sizes a top-level window through the X server, as a user does with
// the window manager's frame.
void moveOnDisplay(const QWidget* window, QPoint to, QSize size)
{
    // The X server's number for the window, which xdotool needs to address it.
    const QString id = QString::number(window->winId());
    const int code = QProcess::execute(QStringLiteral("xdotool"),
                                       {QStringLiteral("windowmove"), id, QString::number(to.x()), QString::number(to.y()),
                                        QStringLiteral("windowsize"), id, QString::number(size.width()),
                                        QString::number(size.height())});
    // QProcess::execute() gives -2 when the program cannot be started and -1 when it crashes, so a
    // machine without xdotool fails here. The assertion leaves this function alone; the caller
    // goes on to its own wait.
    ASSERT_EQ(code, 0);
}

// Text for failure messages: a rectangle at 90,120 of 420 by 260 reads "90,120 420x260".
QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(FormOnDisplay, AsksTheWindowManagerOnlyForTheCloseBoxItHas)
{
    using C = kit::Form::Closable;
    for (const C closable : {C::No, C::Yes, C::ByEscape, C::ByCloseBox}) {
        SCOPED_TRACE(int(closable));
        kit::Form form(closable);
        form.resize(300, 200);
        ASSERT_TRUE(testing_support::showOnDisplay(&form));
        const MotifHints hints = testing_support::motifHints(&form);
        SCOPED_TRACE(hints.text().toStdString());
        // ByEscape has no close box, so the close function must be absent for it just as for No.
        EXPECT_EQ(hints.allows(MotifHints::FuncClose), closable == C::Yes || closable == C::ByCloseBox);
        EXPECT_FALSE(hints.allows(MotifHints::FuncMinimize));
        EXPECT_FALSE(hints.allows(MotifHints::FuncMaximize));
        EXPECT_TRUE(hints.allows(MotifHints::FuncMove));
    }
}

TEST(FormOnDisplay, TheWindowManagersCloseDoesWhatTheFormSays)
{
    // openbox offers a close (its button, Alt+F4) whatever the hints say.
    using C = kit::Form::Closable;
    for (const C closable : {C::No, C::ByEscape, C::ByCloseBox}) {
        SCOPED_TRACE(int(closable));
        kit::Form form(closable);
        form.resize(300, 200);
        ASSERT_TRUE(testing_support::showOnDisplay(&form));
        testing_support::typeKeys(QStringLiteral("alt+F4"));
        if (closable == C::ByCloseBox) {
            EXPECT_TRUE(testing_support::waitUntil([&] { return !form.isVisible(); }));
        } else {
            // For No and ByEscape the close must have no effect, and there is no event to wait
            // for: the form has to be still visible after the time has passed.
            QApplication::processEvents();
            // The close reaches the window through the window manager; give it the time.
            testing_support::waitUntil([] { return false; }, 300);
            EXPECT_TRUE(form.isVisible());
        }
    }
}

TEST(FormOnDisplay, AClickOnTheExitAfterAWarningLeavesAtOnce)
{
    kit::QtPrompts real;
    // Declared after `real`, so it is destroyed first and the installed prompts outlive their
    // installation.
    kit::Prompts::Install install(real);
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        kit::Form form(kit::Form::Closable::No);
        auto* layout = new QVBoxLayout(&form);
        auto* box = new QLineEdit(&form);
        layout->addWidget(box);
        // The box warns as it is left and, when refused, keeps the focus.
        auto* checks = new kit::CheckedBoxes(
            [&](QWidget*) -> QWidget* {
                // The returned widget is the one to hold the focus; null lets the focus move on.
                kit::Prompts::current().message(kit::Prompts::attentionTitle(), {QStringLiteral("Проверьте   информацию!")});
                return refused ? box : nullptr;
            },
            &form);
        checks->add(box);
        QPushButton* exit = form.addExitButton(QStringLiteral("В ы х о д"));
        layout->addWidget(exit);
        form.resize(300, 120);
        ASSERT_TRUE(testing_support::showOnDisplay(&form));
        // The check runs as the box is left, so the box must have the focus before the click takes
        // it away.
        box->setFocus();
        // Has to exist before the click, which brings up the warning it closes.
        testing_support::BoxCloser closer;
        testing_support::pointerClick(exit);
        if (!refused) {
            // One click must do both: raise the warning and, once that is closed, still press the
            // exit.
            EXPECT_TRUE(testing_support::waitUntil([&] { return !form.isVisible(); }));
        } else {
            testing_support::waitUntil([&] { return !closer.texts().isEmpty() && form.isActiveWindow(); });
            // The form is active again after the warning; the extra time would let a delayed exit
            // show itself.
            testing_support::waitUntil([] { return false; }, 200);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.focusWidget(), box);
        }
        // One warning for one click: closing it and getting the focus back must not run the check
        // a second time.
        EXPECT_EQ(closer.texts().size(), 1);
        form.hide();
    }
}

// A form that hid itself while the form it opened ran comes back where the
// window manager had it and at its size, where it was shown first and where
// the user had moved it.
TEST(FormOnDisplay, ComesBackWhereItStoodAfterTheFormItOpened)
{
    kit::Form form(kit::Form::Closable::Yes);
    form.setWindowTitle(QStringLiteral("Форма"));
    form.resize(320, 200);
    ASSERT_TRUE(testing_support::showOnDisplay(&form));
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved by the user" : "where it was shown");
        if (moved) {
            const QRect was = form.geometry();
            moveOnDisplay(&form, QPoint(90, 120), QSize(420, 260));
            // The size has to match exactly, but the position is not compared with 90,120, as the
            // window manager has its say in it.
            ASSERT_TRUE(waitUntil([&] { return form.geometry() != was && form.size() == QSize(420, 260); }));
        }
        waitUntil([] { return false; }, 200); // the window manager's last word
        const QRect before = form.geometry();
        QDialog child(&form);
        child.setWindowTitle(QStringLiteral("Дочерняя"));
        // Set up before runChild(), which does not return until the child has closed.
        testing_support::whenModal([&](QWidget* w) {
            // Waiting for the activation makes sure the window manager has dealt with the child
            // before it goes away.
            ASSERT_TRUE(waitUntil([&] { return w->isActiveWindow(); }));
            static_cast<QDialog*>(w)->accept();
        });
        form.runChild(child);
        ASSERT_TRUE(waitUntil([&] { return form.isActiveWindow(); }));
        // Watches for a late shift: a form that moves ends the wait early and fails the comparison
        // below, one that stays put uses up the 300.
        waitUntil([&] { return form.geometry() != before; }, 300);
        EXPECT_EQ(form.geometry(), before) << rectText(form.geometry()).toStdString() << " for "
                                           << rectText(before).toStdString();
    }
}

} // namespace
