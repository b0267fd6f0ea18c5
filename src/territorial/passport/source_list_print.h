#pragma once

#include <QString>

namespace kit {
class ReportLibrary;
}

namespace territorial {

class EquipmentRegister;

// The two lists of the passport's radionuclide sources, printed over every
// kind and unit of the passport in key order, numbered from 1. Each fills its
// print table and the print header's row (the card without the text sections,
// no row added), then runs its template. A passport without sources of the
// kind gets a warning and nothing is emptied or printed: false then.
bool printSealedSources(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports);
// Leaves c_sn, n_num and n_num1 at the last open source printed.
bool printOpenSources(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports);

} // namespace territorial
