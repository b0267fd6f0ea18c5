#pragma once

#include <QMainWindow>

namespace territorial {

// The program's main window: caption with name, purpose, version and release
// date, a fixed background, and no close box while the program runs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static QString caption();
    static QColor background();

    // The program ends: the window may close now.
    void allowClose() { closable_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closable_ = false;
};

} // namespace territorial
