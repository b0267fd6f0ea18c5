#pragma once

#include <QString>

namespace territorial {

class OrgRegister;

// Deletes the passport's rows from every catalogue table flagged for deletion,
// all of them or none (under the journal); the register is opened again on the
// first row of its view.
void deletePassportRows(OrgRegister& reg, const QString& year, const QString& cod);

// The same for every passport of the year that the type choice selects, archived ones too.
void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice);

} // namespace territorial
