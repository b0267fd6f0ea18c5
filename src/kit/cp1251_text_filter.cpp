#include "kit/cp1251_text_filter.h"

#include "dbf/table.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace kit {

void Cp1251TextFilter::install(QPlainTextEdit* edit)
{
    auto* filter = new Cp1251TextFilter(edit);
    edit->installEventFilter(filter);
    edit->viewport()->installEventFilter(filter);
}

bool Cp1251TextFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !dbf::representable(static_cast<QKeyEvent*>(event)->text()))
        return true;
    if (event->type() == QEvent::InputMethod && !dbf::representable(static_cast<QInputMethodEvent*>(event)->commitString()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace kit
