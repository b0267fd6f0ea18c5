#pragma once

#include <QString>
#include <QStringView>

namespace shared {

// Checks of the identifying numbers that organisations send. Pure functions:
// no tables, no messages; the callers decide what a failed check means.

// OKPO code: exactly eight digits, the last a check digit (the text is used as
// passed, so blanks around it make it invalid).
bool T_OKPO(QStringView text);

// Insurance number: eleven digits once every "-" and blank is removed, the last
// two being the check number of the first nine.
bool T_GPS(QStringView text);

// Display form XXX-XXX-XXX-YY of an insurance number; no check is made.
QString T_GPS1(QStringView text);

// Profession or post code of the classifier: six leading digits (after trimming),
// the first 1 to 4, the sixth a check digit; later characters are ignored.
bool T_CodPD(QStringView text);

} // namespace shared
