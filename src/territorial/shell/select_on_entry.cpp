#include "territorial/shell/select_on_entry.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace territorial {

void selectOnEntry(QWidget* edit)
{
    edit->installEventFilter(new SelectOnEntry(edit));
}

bool SelectOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the focus event: a mouse click would otherwise place the cursor again.
        QTimer::singleShot(0, watched, [watched] {
            if (auto* line = qobject_cast<QLineEdit*>(watched))
                line->selectAll();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
                plain->selectAll();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace territorial
