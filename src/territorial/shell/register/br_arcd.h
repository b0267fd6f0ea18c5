#pragma once

#include "kit/form.h"

#include <QString>

class QComboBox;
class QStatusBar;

namespace territorial {

struct State;

// "Просмотр  паспортов  из  архива": chooses the year of archived passports.
class BrArcdForm : public kit::Form {
    Q_OBJECT
public:
    BrArcdForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);

    // True when the user chose the exit, false when a year was chosen.
    bool l_exit() const { return l_exit_; }

private:
    State& state_;
    QComboBox* year_ = nullptr;
    bool l_exit_ = true;
};

// Runs the form with the status bar off; gnyearw is the chosen year, glyeare
// false. Returns l_exit.
bool br_arcd(State& state, const QString& dbfDir, QStatusBar* statusBar = nullptr);

} // namespace territorial
