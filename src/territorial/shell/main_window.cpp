#include "territorial/shell/main_window.h"

#include <QCloseEvent>
#include <QPalette>
#include <QStatusBar>

namespace territorial {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("ZOL-C"));
    setWindowTitle(caption());
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("desktop"));
    centre->setAutoFillBackground(true);
    QPalette palette = centre->palette();
    palette.setColor(QPalette::Window, background());
    centre->setPalette(palette);
    setCentralWidget(centre);
    statusBar()->setObjectName(QStringLiteral("status"));
    resize(1000, 700);
}

QString MainWindow::caption()
{
    return QStringLiteral("ZOL-C (Радиационная безопасность территории, для управления Санвелара)   Версия 7.21 от 11.10.2007");
}

QColor MainWindow::background()
{
    return QColor(0x3a, 0x6e, 0x8f);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Left only through the menu's exit or after a restore.
    if (!closable_)
        event->ignore();
}

} // namespace territorial
