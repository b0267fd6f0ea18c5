#include "kit/menu_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace kit {

QMenuBar* freshMenuBar(QMainWindow& window, const QString& objectName)
{
    QMenuBar* bar = window.menuBar();
    bar->clear();
    for (QMenu* old : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    bar->setObjectName(objectName);
    QObject::disconnect(bar, &QMenuBar::hovered, nullptr, nullptr);
    QObject::connect(bar, &QMenuBar::hovered, &window, [&window](QAction* action) {
        window.statusBar()->showMessage(action->statusTip());
    });
    return bar;
}

QMenu* addPad(QMenuBar* bar, const QString& objectName, const QString& prompt, const QString& status, bool offered)
{
    auto* menu = bar->addMenu(prompt);
    menu->setObjectName(objectName);
    menu->setSeparatorsCollapsible(false);
    // Room above the first line: a list begins with a separator, which the style
    // would otherwise paint under the list's frame.
    menu->setContentsMargins(0, 2, 0, 0);
    menu->menuAction()->setStatusTip(status);
    menu->menuAction()->setEnabled(offered);
    return menu;
}

void addEntry(QMenu* menu, const QString& objectName, const QString& text, const QString& status, bool offered,
    std::function<void()> run)
{
    auto* item = menu->addAction(text);
    item->setObjectName(objectName);
    item->setStatusTip(status);
    item->setEnabled(offered);
    QObject::connect(item, &QAction::triggered, menu, std::move(run));
}

} // namespace kit
