#pragma once

#include "kit/program_window.h"

namespace territorial {

// The program's main window: caption with name, purpose, version and release
// date, a fixed background, and no close box while the program runs.
class MainWindow : public kit::ProgramWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    static QString caption();
    static QColor background();
};

} // namespace territorial
