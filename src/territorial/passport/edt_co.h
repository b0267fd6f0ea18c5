#pragma once

#include "territorial/passport/hub_actions.h"

#include "kit/form.h"

class QLabel;
class QPushButton;

namespace territorial {

struct State;
class OrgRegister;

// "Составление радиационно-гигиенического паспорта": the hub of the working passport.
class EdtCoForm : public kit::Form {
    Q_OBJECT
public:
    EdtCoForm(State& state, OrgRegister& reg, const HubActions& actions, QWidget* parent = nullptr);

    bool page_e2() const { return page_e2_; }

private:
    // A button of a form that this build may not have yet: disabled then, its tool tip says so.
    QPushButton* addAction(const char* name, const QString& caption, const QString& tip, bool available,
                           std::function<void()> action);
    void applySectionTwoRule();
    void deletePassport();
    void copyPassport();

    State& state_;
    OrgRegister& reg_;
    HubActions actions_;
    bool page_e2_ = false;
    bool medical_ = false;
    QPushButton* p2_ = nullptr;
    QLabel* p2Label_ = nullptr;
};

// Opens the hub modally on the working passport.
void edt_co(State& state, OrgRegister& reg, const HubActions& actions);

} // namespace territorial
