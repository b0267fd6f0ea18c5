#pragma once

#include "territorial/shell/exchange/error_lists.h"

namespace territorial::exchange {

// The checks of OKPO codes, insurance numbers and profession codes, filling the
// error lists of `dbf`.
class CodeCheck {
public:
    struct ArchiveFindings {
        CheckCounts counts;
        QString organisation; // short name of the card with the smallest passport code
    };

    // Every passport of the year in `dbf`. A valid insurance number is stored in
    // its display form, a valid profession code without blanks, "-" and "\".
    static CheckCounts checkYear(const QString& dbfFolder, const QString& year);
    // The tables common, person and pers_1 of an unpacked archive in
    // `tablesFolder` (the staff tables may be missing); nothing is rewritten.
    static ArchiveFindings checkArchive(const QString& tablesFolder, const QString& dbfFolder);

    // A profession code as it is checked: trailing blanks cut, every blank,
    // "-" and "\" removed.
    static QString cleanedProfessionCode(const QString& stored);
};

} // namespace territorial::exchange
