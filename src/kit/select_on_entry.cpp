#include "kit/select_on_entry.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace kit {

namespace {

class SelectOnEntry : public QObject {
public:
    explicit SelectOnEntry(QWidget* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectWhole() const
    {
        if (auto* line = qobject_cast<QLineEdit*>(box_))
            line->selectAll();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(box_))
            text->selectAll();
    }

    QWidget* box_;
    // The left button that gave the focus is down: its press, moves and release
    // would place the cursor over the selection.
    bool clicking_ = false;
};

bool SelectOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == box_) {
            selectWhole();
            clicking_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        }
        break;
    case QEvent::FocusOut:
        if (watched == box_)
            clicking_ = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (clicking_) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool left = mouse->button() == Qt::LeftButton || (mouse->buttons() & Qt::LeftButton);
            clicking_ = left && event->type() != QEvent::MouseButtonRelease;
            return left;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace

void selectOnEntry(QWidget* box)
{
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box))
        return;
    auto* filter = new SelectOnEntry(box);
    box->installEventFilter(filter);
    // A multi-line box takes its clicks in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        area->viewport()->installEventFilter(filter);
}

} // namespace kit
