#pragma once

#include <QDate>
#include <QString>

namespace territorial {

class OrgRegister;

enum class CopyOutcome {
    Copied,
    AlreadyExists,    // the target year already shows a passport of that short name
    SerialsExhausted, // the target year and type letter have no serial number left
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::AlreadyExists;
    QString code; // the copy's code when copied
};

// Copies the passport of the register's current row to the target year: a register
// row under the new code (the register's current row afterwards), the rows of every
// catalogue table flagged for copying, and the card row with its staff totals zeroed.
// `installation` is the code the new passport code begins with.
CopyResult copyPassport(OrgRegister& reg, const QString& targetYear, const QString& shortName,
                        const QString& installation, const QDate& idate);

} // namespace territorial
