#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

namespace kit {

// The pointer in every form, in one place: a click on a button that leaves the
// focused box is not lost to a warning shown while the box is left. Qt moves
// the focus to the button before the button gets the press; when that brought
// up a message box (which takes the rest of the click), the button's command
// runs once the box is closed; when the box kept the focus (its value was
// refused), the command does not run.
// Installed on the application once, by the first form.
class PointerRule final : public QObject {
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    QPointer<QWindow> pressed_; // the window of the press on its way to a widget
    bool blocked_ = false;      // a modal window came up over it meanwhile
};

} // namespace kit
