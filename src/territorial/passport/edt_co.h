#pragma once

#include "territorial/passport/hub_actions.h"
#include "territorial/shell/exchange/archive_procedures.h"

#include "kit/form.h"

class QLabel;
class QPushButton;

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;
class OrgRegister;

// "Составление радиационно-гигиенического паспорта": the hub of the working passport.
class EdtCoForm : public kit::Form {
    Q_OBJECT
public:
    // program: the running program's archives and its EndPRG; doseForms: the forms above the hub.
    EdtCoForm(State& state, OrgRegister& reg, kit::ReportLibrary& reports, ExchangeContext program,
              HubActions doseForms, QWidget* parent = nullptr);

    bool page_e2() const { return page_e2_; }

private:
    void applySectionTwoRule();
    void deletePassport();
    void copyPassport();

    State& state_;
    OrgRegister& reg_;
    QString dbf_;
    kit::ReportLibrary& reports_;
    ExchangeContext program_;
    HubActions doseForms_;
    bool page_e2_ = false;
    bool medical_ = false;
    QPushButton* p2_ = nullptr;
    QLabel* p2Label_ = nullptr;
};

// Opens the hub modally on the working passport.
void edt_co(State& state, OrgRegister& reg, kit::ReportLibrary& reports, const ExchangeContext& program,
            const HubActions& doseForms);

} // namespace territorial
