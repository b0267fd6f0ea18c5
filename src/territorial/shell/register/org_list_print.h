#pragma once

namespace dbf {
class Table;
}
namespace kit {
class ReportLibrary;
}

namespace territorial {

class OrgRegister;

// Appends the rows the register shows to the print table, with their fields by
// name and numbered from 1: in name order, or in order of date of entry. The
// register is back in name order on its first row afterwards.
void fillOrgList(OrgRegister& reg, bool byDate, dbf::Table& print);

// "Вывод 1" (Org2_rp, alphabetical) and "Вывод 2" (Org3_rp, by date of entry)
// over the print table `Org2_p`.
void printOrgList(OrgRegister& reg, bool byDate, kit::ReportLibrary& reports);

} // namespace territorial
