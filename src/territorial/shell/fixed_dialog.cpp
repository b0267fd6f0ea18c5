#include "territorial/shell/fixed_dialog.h"

#include <QCloseEvent>

namespace territorial {

FixedDialog::FixedDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

void FixedDialog::finish()
{
    finishing_ = true;
    accept();
}

void FixedDialog::closeEvent(QCloseEvent* event)
{
    // Some window managers draw a close box whatever the hints say.
    if (!finishing_)
        event->ignore();
}

} // namespace territorial
