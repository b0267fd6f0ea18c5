/*
 * Supplies the program's fixed identity and builds the shared main window from it.
 */
#include "territorial/shell/main_window.h"

namespace territorial {

const shared::ProgramIdentity& identity()
{
    // Built on the first call and kept, so callers may hold the reference.
    static const shared::ProgramIdentity id{
        .programType = QStringLiteral("ZOL-C"),
        .version = QStringLiteral("7.21"),
        .caption = QStringLiteral("ZOL-C (Радиационная безопасность территории, для управления Санвелара)   Версия 7.21 от 11.10.2007"),
        .background = QColor(0x3a, 0x6e, 0x8f),
    };
    return id;
}

MainWindow::MainWindow(QWidget* parent)
    : shared::MainWindow(identity(), parent)
{
}

} // namespace territorial
