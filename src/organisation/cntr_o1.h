#pragma once

#include "organisation/year_checks.h"

#include "kit/form.h"

#include <QList>

class QLineEdit;

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace organisation {

struct State;
class OrgRegister;

// The checks of the register's year, one button each with its progress box
// (num_org1 to num_org7), their questions and the prints of their lists.
class Cntr_o1 : public kit::Form {
    Q_OBJECT
public:
    Cntr_o1(const State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports,
        QWidget* parent = nullptr);

    void runCheck(YearChecks::Check check);

private:
    const State& state_;
    OrgRegister& reg_;
    dbf::Table& common_;
    kit::ReportLibrary& reports_;
    QList<QLineEdit*> progress_;
};

// The register's "Проверка   информации": the form, after which the register
// stands on its first row.
void runYearChecks(State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports);

} // namespace organisation
