#pragma once

#include <QObject>

class QWidget;

namespace kit {

// The keyboard of every window of the program, in one place:
// - Enter on a focused button presses it, as Space does (no default buttons);
// - Enter in a one-line box moves to the next box, as Tab does, unless the box
//   gives Enter a meaning of its own (keepEnter);
// - Tab and Shift+Tab leave a grid; the arrow keys move inside it;
// - Escape in the cell editor of a grid that opens it wherever the cursor goes
//   is the form's Escape (the editor is the cursor there).
// Installed on the application once, by the first form or prompt.
class KeyboardRule final : public QObject {
    Q_OBJECT
public:
    static void install();
    // Enter in this box keeps its own meaning (closes its dialog).
    static void keepEnter(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace kit
