#pragma once

#include "shared/program_start.h"

namespace territorial {

// ZOL-C's name, version, caption and background.
const shared::ProgramIdentity& identity();

// The program's main window, made from its identity.
class MainWindow : public shared::MainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace territorial
