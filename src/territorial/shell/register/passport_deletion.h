#pragma once

#include <QString>

namespace territorial {

class OrgRegister;

// Deletes the passport's rows from every catalogue table flagged for deletion:
// the register's in its open table (hidden at once), every other table's for good.
void deletePassportRows(OrgRegister& reg, const QString& year, const QString& cod);

// The same, passing over the tables that cannot be read: takes back a copy that
// failed half-way as far as it can.
void takeBackPassportRows(OrgRegister& reg, const QString& year, const QString& cod);

// The same for every passport of the year that the type choice selects, archived ones too.
void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice);

} // namespace territorial
