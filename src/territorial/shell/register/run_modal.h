#pragma once

#include <QDialog>
#include <QEventLoop>

namespace territorial {

// Runs a dialog modally until it is finished. Unlike exec(), hiding the dialog
// while a form it opened runs does not end it.
inline int runModal(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
    return dialog.result();
}

} // namespace territorial
