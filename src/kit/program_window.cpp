#include "kit/program_window.h"

#include "kit/start_loop.h"

#include <QCloseEvent>
#include <QPalette>
#include <QStatusBar>

namespace kit {

ProgramWindow::ProgramWindow(const QString& objectName, const QString& caption, const QColor& background, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("desktop"));
    centre->setAutoFillBackground(true);
    QPalette palette = centre->palette();
    palette.setColor(QPalette::Window, background);
    centre->setPalette(palette);
    setCentralWidget(centre);
    statusBar()->setObjectName(QStringLiteral("status"));
    resize(1000, 700);
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    if (!closable_)
        event->ignore();
}

void runToTheEnd(StartLoop& loop, ProgramWindow& window, const std::function<void(int code)>& pass)
{
    loop.run(pass);
    window.allowClose();
    window.close();
}

} // namespace kit
