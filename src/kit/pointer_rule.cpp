#include "kit/pointer_rule.h"

#include "kit/form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace kit {

void PointerRule::install()
{
    static PointerRule* installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new PointerRule(qApp);
    qApp->installEventFilter(installed);
}

bool PointerRule::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked:
        if (pressed_ && watched == pressed_)
            blocked_ = true;
        return false;
    case QEvent::MouseButtonPress:
        break;
    default:
        return false;
    }
    if (!event->spontaneous() || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        // The press as the window gets it: Qt moves the focus for it (leaving
        // the focused box) before the widget under the pointer gets it.
        pressed_ = window;
        blocked_ = false;
        return false;
    }
    const bool warned = blocked_ && pressed_;
    pressed_.clear();
    blocked_ = false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!warned || !button || !qobject_cast<Form*>(button->window()) || button->window()->focusWidget() != button)
        return false; // no warning, or the box kept the focus: the click goes on as ever
    // The warning took the rest of the click: run it now that the box is closed.
    QPointer<QAbstractButton> clicked(button);
    QMetaObject::invokeMethod(
        button, [clicked] {
            if (clicked && clicked->isEnabled() && clicked->isVisible())
                clicked->click();
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace kit
