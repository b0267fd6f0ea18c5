#pragma once

#include <QColor>
#include <QMainWindow>

#include <functional>

namespace kit {

class StartLoop;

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

// A program's run after its start: the passes of its start loop until a wait
// ends with 0, then its main window closed for good.
void runToTheEnd(StartLoop& loop, ProgramWindow& window, const std::function<void(int code)>& pass);

} // namespace kit
