#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// Types text into a widget as key events that carry the text (QTest::keyClicks
// breaks on Cyrillic in Qt 6.4).
void typeText(QWidget* widget, const QString& text);
// One key without text (Enter, Escape, Tab...).
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Moves the keyboard focus as a user would, with the focus events.
void focusOn(QWidget* widget);
// Types `text` into a box as a user would: the box entered (a one-line box
// emptied first), the text typed, then the box left for `next`.
void enterText(QWidget* box, const QString& text, QWidget* next);

// Presses Tab from the focused widget of `form` until the focus comes round again;
// gives the object names of the widgets it passed, in order. The keyboard walk
// of a form: every button must be among them.
QStringList tabWalk(QWidget* form);
// The object names of the visible, enabled buttons of `form`.
QStringList buttonsOf(const QWidget* form);

// Runs `act` on the modal widget as soon as one is active (it is started
// before the code that calls exec()). Fails the test when none appears.
void whenModal(std::function<void(QWidget*)> act);

// The inputs of a form that a screen reader would read out without a name, by
// object name. The line edit inside a combo or spin box belongs to its box.
QStringList unnamedInputs(const QWidget& form);

// The child of `parent` with this object name; fails the test when missing.
template <typename T>
T* child(const QObject* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        ADD_FAILURE() << "no child named " << name.toStdString();
    return found;
}

} // namespace testing_support
