#pragma once

#include <QColor>
#include <QMainWindow>

namespace kit {

// A program's main window: its caption, a fixed background, and no close box
// while the program runs (it is left through the menu).
class ProgramWindow : public QMainWindow {
    Q_OBJECT
public:
    ProgramWindow(const QString& objectName, const QString& caption, const QColor& background, QWidget* parent = nullptr);

    // The program ends: the window may close now.
    void allowClose() { closable_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closable_ = false;
};

} // namespace kit
