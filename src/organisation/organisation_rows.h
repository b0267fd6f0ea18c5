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
// to all_org2 under the journal: a failure cuts both back (common is opened
// again on the row it stood on), a kill leaves it to the next start, so nothing
// is left under the code.
void createOrganisation(const QString& dbfDir, dbf::Table& common, const QString& year, const QString& cod,
    const QString& typeLetter, const QString& shortName);

// Org_Del's work: the rows of the year and code in every del_o table, all of
// them or none (copies swapped in under the journal); the register's and the
// card's open tables are opened again, the register on the year's first row.
void deleteOrganisation(const QString& dbfDir, OrgRegister& reg, dbf::Table& common, const QString& year,
    const QString& cod);

// copy_inf's work: card, staff and professions of the source under the new
// code in the target year, per_dose "4", then the register row, under the
// journal: a failure cuts every table back and throws, a kill leaves it to the
// next start.
void copyOrganisation(const QString& dbfDir, OrgRegister& reg, const QString& sourceYear, const QString& sourceCod,
    const QString& targetYear, const QString& newCod, const QString& shortName);

} // namespace organisation
