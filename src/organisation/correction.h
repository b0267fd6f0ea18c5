#pragma once

class QWidget;

namespace kit {
class ProgramFolder;
}

namespace organisation {

// a_CorO1's work over all_org2, common, person and pers_1: the first row of
// each key stays; invalid register and card rows, and rows of no registered
// organisation-year (staff) or of no listed staff member (professions), go. A
// table is replaced, all of them together, only when it lost rows; true then.
// A table the store had to repair while opening it is refused (dbf::Error),
// and so is the work while a journal stands (kit::FolderError).
bool correctDatabase(const kit::ProgramFolder& folder);

// Corr_O1: asks, runs the work under its form and tells the result. Refused
// while the start check has failed or an interrupted operation's journal stands.
void Corr_O1(const kit::ProgramFolder& folder, bool startCheckFailed, QWidget* parent);

// wrk08: numbers the rows of wrk\f_f in stored order, two digits in `nom`.
void wrk08(const kit::ProgramFolder& folder);
// wrk01: int_gr 0 in every row of person.
void wrk01(const kit::ProgramFolder& folder);

} // namespace organisation
