#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace dbf {
class Table;
}

namespace shared {

// Serial numbers are five digits: the last one a year and type letter can take.
inline constexpr int maxPassportSerial = 99999;

// Sixth character of a passport code: "m" medical, anything else not.
QString passportTypeLetter(QStringView cod);
bool isMedicalCode(QStringView cod);

// The serial number of a code (characters 8 to 12), read as the digits it begins with.
int passportSerial(QStringView cod);

// Installation code + type letter + "p" + five-digit serial.
QString passportCode(QStringView installation, QStringView type, int serial);

// Largest serial among the visible rows of `common` of the year and type letter,
// whatever their installation code; 0 when there is none. Moves the cursor.
int largestPassportSerial(dbf::Table& common, QStringView year, QStringView type);

// The code of the next passport of the year and type letter, or nothing when the
// serial numbers of that year and type letter are used up.
std::optional<QString> nextPassportCode(dbf::Table& common, QStringView year, QStringView type,
                                        QStringView installation);

} // namespace shared
