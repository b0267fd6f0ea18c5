#pragma once

#include <QDialog>
#include <QRect>

#include <functional>
#include <optional>

class QPushButton;

namespace kit {

// The base of the programs' modal forms.
// - Closable says what closes the form besides leave() (its exit button). A form
//   without a close box asks the window manager for none (nor for minimise or
//   maximise), and a close that a window manager offers anyway does nothing.
// - canLeave(): a form may refuse to be left (it says why itself).
// - Leaving commits the value typed into the focused editor first.
// - runChild(): the form hides itself while the form it opened runs. A form
//   that does so is itself run with kit::runModal, not exec(), since hiding a
//   dialog ends its exec(). It comes back where it stood, at its size. No form
//   hides or shows itself by hand.
// - addButton(): every command button; its click runs through the guard.
// - Without a parent given, the form belongs to the window it is opened from
//   (kit::ownerWindow), and the keyboard rule of the kit holds in it.
// - First shown, it is wide enough for its grids' columns (up to the screen)
//   and its first focus is on an input the user can change (kit/first_show.h).
class Form : public QDialog {
    Q_OBJECT
public:
    enum class Closable {
        No,         // only its own buttons: no close box, Escape does nothing
        Yes,        // its close box and Escape too
        ByEscape,   // Escape too; no close box (or a disabled one)
        ByCloseBox, // its close box too; Escape does nothing
    };

    explicit Form(Closable closable, QWidget* parent = nullptr);
    ~Form() override;

    // The exit button with the caption as the form spells it ("В ы х о д"),
    // х being its access key; clicking it leaves the form.
    QPushButton* addExitButton(const QString& caption);

    // A command button of this form, found by tests through its object name; an
    // empty tool tip is none. A click runs the action through kit::runGuarded:
    // the focused editor is committed first and an error ends up in a message.
    // The caller places the button in its layout.
    QPushButton* addButton(const QString& objectName, const QString& caption, const QString& toolTip,
                           std::function<void()> action);

    // Runs another form modally, this one hidden meanwhile; gives its result.
    int runChild(QDialog& child);
    // The same for a procedure that opens its own forms (a hook, a dialog of
    // another layer): runs it guarded with this form hidden, and shows the form
    // again unless the procedure left it. False when the form was left.
    bool runChild(const std::function<void()>& opensForms);

public Q_SLOTS:
    // Closes the form unless canLeave() refuses.
    void leave();
    void reject() override;

protected:
    virtual bool canLeave() { return true; }
    // What the form does once it is sure to close, however it is left (exit
    // button, Escape, close box): stores what it holds in working values.
    virtual void onLeave() {}
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Hides the form for a child; gives where it stood, none when it was not shown.
    std::optional<QRect> hideMeanwhile();
    void comeBack(const std::optional<QRect>& stood);

    bool closeBox_;
    bool escape_;
    bool shown_ = false;
    bool leaving_ = false;
    // Given the window it was opened from as its parent for stacking only: its
    // owner is whoever made it, not that window.
    bool adopted_;
};

// The window flags of every form: with or without a close box, never a minimise
// or maximise button.
Qt::WindowFlags formWindowFlags(bool closeBox);

// The caption with Qt's access-key mark before its letter х ("В ы &х о д").
QString withExitMnemonic(const QString& caption);

} // namespace kit
