#pragma once

#include "kit/form.h"

class QStatusBar;

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// "Облучение персонала": the personnel section of the open passport, its steps
// in the order they are to be done. Every step runs with this form hidden.
class PersIrr : public kit::Form {
    Q_OBJECT
public:
    // The steps that do long work switch `statusBar` off meanwhile (none in tests).
    PersIrr(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QStatusBar* statusBar = nullptr,
            QWidget* parent = nullptr);

private:
    State& state_;
    QString dbfDir_;
    kit::ReportLibrary* reports_;
    QStatusBar* statusBar_;
};

void Pers_Irr(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QStatusBar* statusBar = nullptr);

} // namespace territorial
