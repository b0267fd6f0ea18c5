#pragma once

#include <QString>

namespace dbf {
class Table;
}

namespace territorial::exchange {

// A passport as the archives name it: its year and its code.
struct PassportKey {
    QString year; // four digits
    QString cod;  // installation code (5), type letter, "p", serial number (5)

    // The key of the current row of a table with `year` and `cod`, blanks cut.
    static PassportKey of(const dbf::Table& table);

    // Only a key of this form may reach a table, a file name or the archiver.
    bool wellFormed() const;
    QString typeLetter() const { return cod.mid(5, 1); }
    QString text() const { return year + cod; }
    // The current row of the table belongs to this passport.
    bool holds(const dbf::Table& table) const;

    bool operator==(const PassportKey&) const = default;
};

// "archive/" + prefix + the year's last two digits + the type letter + the code's
// last four characters + ".7z", relative to the program folder.
QString passportArchiveName(QStringView prefix, const PassportKey& key);

} // namespace territorial::exchange
