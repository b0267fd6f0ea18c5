#pragma once

#include <QDialog>

class QPushButton;

namespace kit {

// The base of the programs' modal forms.
// - Closable(false): no close box and Escape does nothing; the form closes only
//   through leave() (its exit button), even when the window manager shows a
//   close box anyway.
// - canLeave(): a form may refuse to be left (it says why itself).
// - Leaving commits the value typed into the focused editor first.
// - runChild(): the form hides itself while the form it opened runs.
class Form : public QDialog {
    Q_OBJECT
public:
    enum class Closable { No, Yes };

    explicit Form(Closable closable, QWidget* parent = nullptr);

    // The exit button with the caption as the form spells it ("В ы х о д"),
    // х being its access key; clicking it leaves the form.
    QPushButton* addExitButton(const QString& caption);

    // Runs another form modally, this one hidden meanwhile; gives its result.
    int runChild(QDialog& child);

public Q_SLOTS:
    // Closes the form unless canLeave() refuses.
    void leave();
    void reject() override;

protected:
    virtual bool canLeave() { return true; }
    void closeEvent(QCloseEvent* event) override;

private:
    bool closable_;
    bool leaving_ = false;
};

// The caption with Qt's access-key mark before its letter х ("В ы &х о д").
QString withExitMnemonic(const QString& caption);

} // namespace kit
