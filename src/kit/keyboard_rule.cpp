#include "kit/keyboard_rule.h"

#include "kit/form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kit {

namespace {

const char* const kKeepsEnter = "radpass_keepsEnter";

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !(key->modifiers() & ~(Qt::KeypadModifier));
}

// A one-line box, or the box a spinner or date edit types into.
bool isOneLineBox(QObject* watched)
{
    if (auto* line = qobject_cast<QLineEdit*>(watched))
        return !qobject_cast<QComboBox*>(line->parentWidget());
    return qobject_cast<QAbstractSpinBox*>(watched) != nullptr;
}

// The grid whose cell editor `widget` is (or is in), when the grid opens the
// editor wherever the cursor goes: there the open editor is the cursor itself.
QAbstractItemView* cursorCellOf(QWidget* widget)
{
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        auto* view = parent ? qobject_cast<QAbstractItemView*>(parent->parentWidget()) : nullptr;
        if (view && parent == view->viewport())
            return view->editTriggers().testFlag(QAbstractItemView::CurrentChanged) ? view : nullptr;
    }
    return nullptr;
}

} // namespace

void KeyboardRule::install()
{
    static KeyboardRule* installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new KeyboardRule(qApp);
    qApp->installEventFilter(installed);
}

void KeyboardRule::keepEnter(QWidget* box)
{
    box->setProperty(kKeepsEnter, true);
}

bool KeyboardRule::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched))
            view->setTabKeyNavigation(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Escape in a grid that edits wherever the cursor stands is the form's
        // Escape, not the cell's: one press, as before the cursor moved.
        auto* form = qobject_cast<Form*>(widget->window());
        if (!form || !widget->hasFocus() || !cursorCellOf(widget))
            return false;
        form->reject();
        return true;
    }
    if (!isEnter(key))
        return false;
    // Only in the program's forms: a file dialog keeps its own Enter.
    if (!widget->hasFocus() || widget->property(kKeepsEnter).toBool() || !qobject_cast<Form*>(widget->window()))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (isOneLineBox(widget)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }
    return false;
}

} // namespace kit
