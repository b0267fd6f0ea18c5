#include "kit/checked_boxes.h"

#include <QApplication>
#include <QFocusEvent>

namespace kit {

CheckedBoxes::CheckedBoxes(Check check, QObject* parent) : QObject(parent), check_(std::move(check)) {}

void CheckedBoxes::add(QWidget* box)
{
    boxes_.append(box);
    box->installEventFilter(this);
}

bool CheckedBoxes::checkFocused()
{
    QWidget* focus = QApplication::focusWidget();
    for (const QPointer<QWidget>& box : std::as_const(boxes_))
        if (box && box == focus)
            return run(box);
    return true;
}

bool CheckedBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A message box or a menu coming up is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            run(qobject_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
}

bool CheckedBoxes::run(QWidget* left)
{
    if (checking_ || !left || !left->isEnabled())
        return true;
    checking_ = true;
    QPointer<QWidget> keep = check_(left);
    if (keep)
        keep->setFocus(Qt::OtherFocusReason);
    // Taken while the focus is still on its way out: where the user sent it
    // never gets it.
    checking_ = false;
    return !keep;
}

} // namespace kit
