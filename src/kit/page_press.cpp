#include "kit/page_press.h"

#include "kit/guard.h"

#include <QEvent>
#include <QWidget>

namespace kit {

PagePress* PagePress::watch(QWidget* area, std::function<void()> action)
{
    return new PagePress(area, std::move(action));
}

PagePress::PagePress(QWidget* area, std::function<void()> action) : QObject(area), action_(std::move(action))
{
    area->installEventFilter(this);
    for (QWidget* child : area->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool PagePress::eventFilter(QObject* watched, QEvent* event)
{
    // A press that a child does not take goes on to its parent, a second
    // watched widget: the action is queued once for it.
    if (event->type() == QEvent::MouseButtonPress && !pending_ && !running_) {
        pending_ = true;
        QMetaObject::invokeMethod(this, &PagePress::run, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PagePress::run()
{
    pending_ = false;
    running_ = true;
    runGuarded(action_);
    running_ = false;
}

} // namespace kit
