#include "kit/window_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kit {

namespace {

QPointer<QWidget>& opener()
{
    static QPointer<QWidget> current;
    return current;
}

} // namespace

QWidget* ownerWindow()
{
    // A window opened by the procedure of a hidden form, and still showing, is the nearer one.
    QWidget* modal = QApplication::activeModalWidget();
    if (QWidget* form = opener()) {
        if (modal && modal != form && modal->isVisible())
            return modal;
        return form;
    }
    if (modal)
        return modal;
    return QApplication::activeWindow();
}

OpenedFrom::OpenedFrom(QWidget* opener_) : previous_(opener())
{
    opener() = opener_;
}

OpenedFrom::~OpenedFrom()
{
    opener() = previous_;
}

} // namespace kit
