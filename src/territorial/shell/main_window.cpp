/*
 * Hands the program name, a fixed caption and a fixed colour to the kit's window; both are static,
 * so the base constructor can use them.
 */
#include "territorial/shell/main_window.h"

namespace territorial {

MainWindow::MainWindow(QWidget* parent)
    : kit::ProgramWindow(QStringLiteral("ZOL-C"), caption(), background(), parent)
{
}

QString MainWindow::caption()
{
    return QStringLiteral("ZOL-C (Радиационная безопасность территории, для управления Санвелара)   Версия 7.21 от 11.10.2007");
}

QColor MainWindow::background()
{
    return QColor(0x3a, 0x6e, 0x8f);
}

} // namespace territorial
