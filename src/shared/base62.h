#pragma once

#include <QString>
#include <QStringView>

namespace shared {

// Three base-62 digits over "0-9a-zA-Z" (case matters), the most significant first.

// The three digits of a number from 0 to 238327; the empty text for any other number.
QString wrk1062(int n);

// The number of three base-62 digits as six decimal digits with leading zeros
// ("bXW" gives "046000"); the empty text when the text is not three digits of the alphabet.
QString wrk6210(QStringView digits);

} // namespace shared
