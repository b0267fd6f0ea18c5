#pragma once

#include <QString>

#include <optional>

namespace dbf {
class Table;
}

namespace organisation {

class OrgRegister;

// The rows of one organisation-year in every table of the catalogue.

// The kind of a new card by its type letter.
QString kindOfType(const QString& typeLetter);
QString postOfChief(const QString& typeLetter);

// The code of a new organisation-year of the year and type letter under the
// installation code; nothing when serial 99999 is taken.
std::optional<QString> nextCode(dbf::Table& common, const QString& year, const QString& typeLetter,
    const QString& installation);

// The message when the serial numbers of a year and type letter are used up.
void sayNoCodeLeft(const QString& year);

// Appends the card to the open common (which stays on it) and the register row
// to all_org2; when the register row cannot be written the card goes again, so
// nothing is left under the code.
void createOrganisation(const QString& dbfDir, dbf::Table& common, const QString& year, const QString& cod,
    const QString& typeLetter, const QString& shortName);

// Org_Del's work: the rows of the year and code in every del_o table; the card
// and the register row (in the register's open tables) go last, so a failure
// half-way leaves the code taken and the organisation listed.
void deleteOrganisation(const QString& dbfDir, OrgRegister& reg, dbf::Table& common, const QString& year,
    const QString& cod);

// copy_inf's work: card, staff and professions of the source under the new
// code in the target year, per_dose "4", then the register row. A failure
// removes what was written under the new code and throws.
void copyOrganisation(const QString& dbfDir, OrgRegister& reg, const QString& sourceYear, const QString& sourceCod,
    const QString& targetYear, const QString& newCod, const QString& shortName);

} // namespace organisation
