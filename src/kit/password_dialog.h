#pragma once

#include <QDialog>

class QLineEdit;

namespace kit {

// A modal dialog with one label and one box that echoes "*" for every character
// and shows no caret. Enter, Escape and the close box all close it; text() is
// whatever was typed, however it was closed.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    PasswordDialog(const QString& caption, const QString& label, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* edit() const { return edit_; }

private:
    QLineEdit* edit_;
};

} // namespace kit
