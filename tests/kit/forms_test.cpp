/*
 * Checks forms and the helpers around them without a real user: keys and clicks are sent from
 * code, message boxes are answered by scripted prompts, and modal windows are closed by a callback
 * set up beforehand. The form tests follow one path, from what may close a form, through hiding it
 * while a child or a procedure runs, to bringing it back at its old place. The rest cover the exit
 * caption, box widths, labels, spinners, combos, the status bar guard and the Russian texts. A
 * callback or a scripted answer has to be in place before the call that needs it, because that
 * call blocks until the window is closed.
 */
#include "kit/form.h"
#include "kit/run_modal.h"

#include "form_driver.h"
#include "kit/form_helpers.h"
#include "kit/russian.h"
#include "kit/status_bar_off.h"
#include "scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>
#include <QTest>
#include <QWindow>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using testing_support::pressKey;

namespace {

// The mark goes before the letter Х wherever the spacing puts it. An ampersand already in the
// caption is doubled, or Qt would take it for an access key mark: "Q & A" becomes "Q && A".
TEST(ExitButton, MarksTheLetterKhAsAccessKey)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"В ы х о д", u"В ы &х о д"},
        {u"В  ы  х  о  д", u"В  ы  &х  о  д"},
        {u"ВЫХОД", u"ВЫ&ХОД"},
        {u"Q & A", u"Q && A"},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(kit::withExitMnemonic(QString::fromUtf16(caption)), QString::fromUtf16(expected));
}

// A form whose consent to leave is set by the test and which counts how often it was asked. The
// count tells a close that was refused by canLeave() from one that never got that far.
class RefusingForm : public kit::Form {
public:
    using kit::Form::Form;
    // Refuses until a test sets it.
    bool allow = false;
    int asked = 0;

protected:
    bool canLeave() override
    {
        // Counted before the answer, so refusals count too.
        ++asked;
        return allow;
    }
};

TEST(Form, WithoutCloseBoxOnlyTheExitButtonCloses)
{
    RefusingForm form(kit::Form::Closable::No);
    // Consent is given in advance, so a form that stays open below stays because of Closable::No
    // and not because leaving was refused.
    form.allow = true;
    QPushButton* exit = form.addExitButton(QStringLiteral("В ы х о д"));
    EXPECT_EQ(exit->text(), QStringLiteral("В ы &х о д"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    form.show();
    pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close(); // the window manager's close box, shown anyway
    EXPECT_TRUE(form.isVisible());
    // Neither Escape nor close() may get as far as canLeave() on a form without a close box.
    EXPECT_EQ(form.asked, 0);
    // The exit button is the way out, and it ends the form as accepted.
    exit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(Form, EscapeClosesAClosableFormUnlessLeavingIsRefused)
{
    // `allow` is still false here, so both attempts, Escape and close(), must ask and be refused,
    // which makes `asked` 2.
    RefusingForm form(kit::Form::Closable::Yes);
    form.show();
    pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.asked, 2);
    form.allow = true;
    pressKey(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, WhatClosesAFormAndWhatItAsksTheWindowManagerFor)
{
    using C = kit::Form::Closable;
    struct Case {
        C closable;
        bool closeBox;
        bool escape;
    };
    // Escape and the close box are independent: ByEscape has the first without the second,
    // ByCloseBox the reverse.
    const Case cases[] = {{C::No, false, false}, {C::Yes, true, true}, {C::ByEscape, false, true}, {C::ByCloseBox, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.closable));
        RefusingForm form(c.closable);
        // With consent given, whatever keeps the form open comes from `closable` alone.
        form.allow = true;
        const Qt::WindowFlags flags = form.windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), c.closeBox);
        // Without the customize flag the window manager is asked for every function.
        EXPECT_EQ(flags.testFlag(Qt::CustomizeWindowHint), !c.closeBox);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
        // The whole set is compared, so a flag beyond those tested above would be noticed as well.
        EXPECT_EQ(flags, kit::formWindowFlags(c.closeBox));

        form.show();
        pressKey(&form, Qt::Key_Escape);
        EXPECT_EQ(form.isVisible(), !c.escape);
        // Escape has hidden the form in the Yes and ByEscape cases; it must be visible again for
        // close() to be tested by itself.
        form.show();
        form.close(); // a close box, drawn or not
        EXPECT_EQ(form.isVisible(), !c.closeBox);
    }
}

TEST(Form, HidesItselfWhileTheFormItOpenedRuns)
{
    kit::Form parent(kit::Form::Closable::Yes);
    parent.show();
    QDialog child(&parent);
    // Starts as true so that the test fails if the callback never runs.
    bool parentVisibleMeanwhile = true;
    testing_support::whenModal([&](QWidget* w) {
        parentVisibleMeanwhile = parent.isVisible();
        static_cast<QDialog*>(w)->accept();
    });
    // runChild() passes on the child's own result.
    EXPECT_EQ(parent.runChild(child), QDialog::Accepted);
    EXPECT_FALSE(parentVisibleMeanwhile);
    EXPECT_TRUE(parent.isVisible());
}

// A form hidden while its child runs must go on running once the child closes.
TEST(Form, GoesOnRunningAfterTheFormItOpenedCloses)
{
    kit::Form parent(kit::Form::Closable::Yes);
    QDialog child(&parent);
    bool acceptedLater = false;
    // The timer fires inside the event loop started by runModal() below, so the child is run from
    // within the parent's own run.
    QTimer::singleShot(0, &parent, [&] {
        testing_support::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        parent.runChild(child);
        // Hiding a dialog ends its exec() loop. This second timer is set once the child has
        // closed, so its accept() can end the run below only if the parent's loop is still going.
        QTimer::singleShot(0, &parent, [&] {
            acceptedLater = true;
            parent.accept();
        });
    });
    EXPECT_EQ(kit::runModal(parent), QDialog::Accepted);
    EXPECT_TRUE(acceptedLater) << "the parent's run ended when it hid itself";
}

TEST(Form, ButtonsRunTheirCommandThroughTheGuard)
{
    testing_support::ScriptedPrompts prompts;
    kit::Form form(kit::Form::Closable::Yes);
    int runs = 0;
    // The arguments are the object name, the caption, the tool tip and the command; the
    // expectations below check the first three.
    QPushButton* failing = form.addButton(QStringLiteral("check"), QStringLiteral("Проверка"), QStringLiteral("Проверка кодов"),
                                          [&] {
                                              ++runs;
                                              throw std::runtime_error("broken");
                                          });
    QPushButton* plain = form.addButton(QStringLiteral("plain"), QStringLiteral("Отмена"), QString(), [] {});
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("check")), failing);
    EXPECT_EQ(failing->text(), QStringLiteral("Проверка"));
    EXPECT_EQ(failing->toolTip(), QStringLiteral("Проверка кодов"));
    EXPECT_TRUE(plain->toolTip().isEmpty());
    EXPECT_FALSE(failing->autoDefault()) << "Enter in a box must not press a button";

    // The answer is queued before the click, because the error message comes up while click() is
    // still running.
    prompts.acknowledge();
    failing->click(); // must not throw into the event loop
    EXPECT_EQ(runs, 1);
    // The exception must end as a single message whose first line is the program error heading.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first().first(), QStringLiteral("Ошибка программы:"));
}

// A procedure that opens its own forms runs with the form hidden; the form comes
// back unless the procedure left it, also when the procedure failed.
TEST(Form, HidesItselfWhileAProcedureOpensItsForms)
{
    testing_support::ScriptedPrompts prompts;
    const struct {
        const char* what;
        bool leaves;
        bool throws;
    } cases[] = {
        {"returns", false, false},
        {"leaves the form", true, false},
        {"fails", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::Form form(kit::Form::Closable::No);
        form.show();
        // True at first, so a procedure that was never called would be noticed.
        bool visibleMeanwhile = true;
        if (c.throws)
            prompts.acknowledge();
        // With a procedure instead of a dialog, runChild() tells whether the form stays: true
        // after a normal return, false after leave(). A failure counts as staying, and the
        // exception does not reach this test.
        const bool stays = form.runChild([&] {
            visibleMeanwhile = form.isVisible();
            if (c.leaves)
                form.leave();
            if (c.throws)
                throw std::runtime_error("broken");
        });
        EXPECT_FALSE(visibleMeanwhile);
        EXPECT_EQ(stays, !c.leaves);
        // After "returns" and "fails" the form is shown again; after leave() it must remain
        // hidden.
        EXPECT_EQ(form.isVisible(), !c.leaves);
    }
    EXPECT_FALSE(prompts.pending());
}

// Centred over the window it came from, above it, without a taskbar entry.
TEST(Form, BelongsToTheWindowItIsOpenedFromThoughThatIsHidden)
{
    kit::Form outer(kit::Form::Closable::Yes);
    outer.show();
    // Makes `outer` the active window directly, so that the forms opened next have a window to
    // belong to.
    QApplication::setActiveWindow(&outer);
    QWidget* ownerOfInner = nullptr;
    QWidget* ownerOfNested = nullptr;
    QWidget* innerForm = nullptr;
    // `outer` is hidden while this runs, yet it must become the parent of `inner`, and `inner` in
    // turn that of `nested`. The parents are noted inside because both forms are gone when the
    // procedure returns.
    outer.runChild([&] {
        kit::Form inner(kit::Form::Closable::Yes);
        innerForm = &inner;
        ownerOfInner = inner.parentWidget();
        inner.show();
        inner.runChild([&] {
            kit::Form nested(kit::Form::Closable::Yes);
            ownerOfNested = nested.parentWidget();
        });
    });
    EXPECT_EQ(ownerOfInner, &outer);
    // `inner` no longer exists here; its address is compared and not followed.
    EXPECT_EQ(ownerOfNested, innerForm);
}

// The window a form was opened from is its parent for stacking only: a form
// that outlives that window is not destroyed with it.
TEST(Form, OutlivesTheWindowItWasOpenedFrom)
{
    // Held by unique_ptr so that the test decides which form goes first.
    auto first = std::make_unique<kit::Form>(kit::Form::Closable::Yes);
    first->show();
    QApplication::setActiveWindow(first.get());
    auto second = std::make_unique<kit::Form>(kit::Form::Closable::Yes);
    ASSERT_EQ(second->parentWidget(), first.get());
    // A QPointer turns null when its object is destroyed, so it shows whether the second form went
    // with the first.
    QPointer<kit::Form> watched(second.get());
    // Qt deletes the children of a widget along with it. If the second form were still a child at
    // this point, its own unique_ptr would delete it again later.
    first.reset();
    EXPECT_TRUE(watched);
    EXPECT_TRUE(second->isWindow());
    second.reset(); // owned here, destroyed once
    EXPECT_FALSE(watched);
}

TEST(FormHelpers, BoxesAreSizedForTheirFieldsUpToTheWidest)
{
    QWidget form;
    const auto widthFor = [&](int characters) {
        auto* box = new QLineEdit(&form);
        kit::sizeForField(box, characters);
        return box->width();
    };
    // 5 characters give a narrow box; 60 already reach the widest, as the equal width for 120
    // shows.
    const int count = widthFor(5), shortName = widthFor(60);
    auto* probe = new QLineEdit(&form);
    EXPECT_LT(count, probe->sizeHint().width()); // narrower than Qt's default box
    // Sixty letters "н" must fit, so the limit may not cut into a field of that length.
    EXPECT_GE(shortName, probe->fontMetrics().horizontalAdvance(QString(60, u'н')));
    EXPECT_EQ(widthFor(120), shortName); // wider fields scroll in the widest box
}

TEST(StatusBarOff, RestoresWhatWasThereHoweverTheWorkEnds)
{
    QMainWindow window;
    window.statusBar();
    // A child widget counts as visible only while its window is shown, so without this the checks
    // on the bar would mean nothing.
    window.show();
    try {
        // The bar comes back in the destructor, which also runs when the exception below leaves
        // the block.
        kit::StatusBarOff off(window.statusBar());
        EXPECT_FALSE(window.statusBar()->isVisible());
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(window.statusBar()->isVisible());
    // The guard has to remember what it found: a bar that was hidden before must not be shown by
    // its end.
    window.statusBar()->hide();
    {
        kit::StatusBarOff off(window.statusBar());
    }
    EXPECT_FALSE(window.statusBar()->isVisible());
    // A null bar is accepted and there is nothing to restore.
    kit::StatusBarOff none(nullptr);
}

TEST(FormHelpers, BuddiesSpinnersAndTypedCombos)
{
    QWidget form;
    auto* input = new QLineEdit(&form);
    EXPECT_EQ(kit::labelFor(QStringLiteral("&Фамилия"), input, &form)->buddy(), input);
    QSpinBox* spin = kit::makeSpinner(1, 12, &form);
    // The spinner runs from 1 to 12, so 40 is cut to 12.
    spin->setValue(40);
    EXPECT_EQ(spin->value(), 12);
    QComboBox* combo = kit::makeTypedCombo({QStringLiteral("1"), QStringLiteral("2")}, &form);
    form.show();
    testing_support::focusOn(combo);
    combo->lineEdit()->clear();
    testing_support::typeText(combo->lineEdit(), QStringLiteral("Свой"));
    // Return is where an editable combo box adds the typed text to its list by default. Here the
    // text must stay as the current one while the list keeps its 2 entries.
    pressKey(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Свой"));
    EXPECT_EQ(combo->count(), 2);
}

TEST(FormHelpers, LabelsNameTheirInputsAsTheyAreRead)
{
    // Spoken text loses the access key mark and the trailing colon and spaces, so "Год : " becomes
    // "Год". A doubled ampersand is read as one, and a bracket at the end stays.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"&Фамилия", u"Фамилия"},
        {u"Код субъекта РФ:", u"Код субъекта РФ"},
        {u"Радиационные аварии и происшествия ", u"Радиационные аварии и происшествия"},
        {u"Год : ", u"Год"},
        {u"Q && A", u"Q & A"},
        {u"(0 - 45)", u"(0 - 45)"},
    };
    for (const auto& [label, spoken] : cases)
        EXPECT_EQ(kit::spokenText(QString::fromUtf16(label)), QString::fromUtf16(spoken));

    QWidget form;
    auto* rows = new QFormLayout(&form);
    auto* name = new QLineEdit(&form);
    // One call makes the label, ties it to the input as its buddy and gives the input the label's
    // spoken text as its accessible name.
    kit::addLabelledRow(rows, QStringLiteral("&Фамилия:"), name);
    auto* label = qobject_cast<QLabel*>(rows->labelForField(name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), name);
    EXPECT_EQ(name->accessibleName(), QStringLiteral("Фамилия"));
}

TEST(Russian, FileDialogButtonsSpeakRussian)
{
    ASSERT_TRUE(kit::installRussian(*qApp));
    QFileDialog dialog(nullptr, QStringLiteral("Выбор архива"));
    // A native dialog has no Qt button box inside for findChild() to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts.append(b->text().remove(u'&'));
    // The order of the buttons depends on the platform's style, so the texts are sorted before
    // they are compared.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Открыть"), QStringLiteral("Отмена")}));
    // The decimal sign stays a point, although Russian usage has a comma.
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
}

} // namespace

// A form that hid itself for the form it opened comes back where it stood and
// at its size, also when the user had moved or sized it (through its window,
// as a window manager does), not centred anew.
TEST(Form, ComesBackWhereItStoodAfterTheFormItOpened)
{
    // The form has a main window as its parent, so one centred anew would land over that window
    // and not where it was moved to.
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    kit::Form parent(kit::Form::Closable::Yes, &main);
    parent.resize(300, 200);
    parent.show();
    // The window handle and the geometry are used below, so the window must really be on the
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // A window manager may take a moment to place a window it maps again.
    const auto cameBack = [&](const QRect& before) {
        return QTest::qWaitFor([&] { return parent.geometry() == before; }, 1000);
    };
    const auto where = [&] {
        const QRect r = parent.geometry();
        return QStringLiteral("now at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved by the user" : "where it was shown");
        if (moved) {
            // The change goes through the QWindow, so the widget learns of it by events and not
            // through its own move() and resize(). A frame at 250,200 goes to 20,340.
            parent.windowHandle()->setFramePosition(parent.frameGeometry().topLeft() + QPoint(-230, 140));
            parent.windowHandle()->resize(380, 260);
            ASSERT_TRUE(QTest::qWaitFor([&] { return parent.size() == QSize(380, 260); }));
        }
        QTest::qWait(50); // a window manager's last word on where it stands
        // Read after the wait, or a late correction by the window manager would look like a form
        // that came back wrongly.
        const QRect before = parent.geometry();
        QDialog child(&parent);
        testing_support::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
        parent.runChild(child);
        EXPECT_TRUE(cameBack(before)) << where();

        // Two runChild() calls are nested on the same form. The end of the inner one must leave it
        // hidden, and the end of the outer one brings it back, again at `before`.
        parent.runChild([&] {
            // A form opened by the procedure while this one is hidden does not show it.
            QDialog inner(&parent);
            testing_support::whenModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
            parent.runChild(inner);
            EXPECT_FALSE(parent.isVisible());
        });
        EXPECT_TRUE(parent.isVisible());
        EXPECT_TRUE(cameBack(before)) << where() << " after a procedure";
    }
}
