#pragma once

#include "territorial/form1dose/staff_rules.h"

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// Fills person_p (open and empty) with the passport's printed staff of person
// (opened through the catalogue), in name order: in the current layout only staff under dose control, with their
// profession and the equivalent doses of pers_ekv; in the earlier one every
// member with the equivalent doses of his own record.
void fillStaffPrint(dbf::Table& person_p, dbf::Table& person, const QString& dbfDir, const State& state,
                    StaffLayout layout);

// Form 1-DOZ of the open passport after the checks of its OKPO code and the
// staff's insurance numbers; refused with the error lists when one fails.
void f1pr(State& state, const QString& dbfDir, kit::ReportLibrary& reports, StaffLayout layout);
inline void f1pr_new(State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    f1pr(state, dbfDir, reports, StaffLayout::Current);
}
inline void f1pr_old(State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    f1pr(state, dbfDir, reports, StaffLayout::Earlier);
}

} // namespace territorial
