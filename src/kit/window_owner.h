#pragma once

class QWidget;

namespace kit {

// The window a form or message box is opened from, to be its parent (centred over
// it, above it, no taskbar entry of its own): the form whose procedure opens it,
// though hidden meanwhile (Form::runChild), else the active modal window, else
// the active window; null when there is none.
QWidget* ownerWindow();

// While it lives, forms and boxes opened belong to `opener`.
class OpenedFrom {
public:
    explicit OpenedFrom(QWidget* opener);
    ~OpenedFrom();
    OpenedFrom(const OpenedFrom&) = delete;
    OpenedFrom& operator=(const OpenedFrom&) = delete;

private:
    QWidget* previous_;
};

} // namespace kit
