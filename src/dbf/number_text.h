#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dbf {

// The one rounding of numbers that every field, grid, edit box and print goes
// through, so that they all show the figure that is stored. The value is taken
// at its shortest decimal form (the text that reads back as the same double:
// 2.675, not the binary 2.67499...) and rounded half away from zero to
// `decimals` places; a value that rounds to zero has no minus sign. The text
// ("-2.68", "0.00", "1000000000000000.00") goes to `out`; returns its length,
// or -1 when the value is not finite or the text is longer than `capacity`.
int roundNumber(double value, int decimals, char* out, int capacity);

// roundNumber's text as a QString, in full; empty when the value is not finite.
QString numberText(double value, int decimals);

// numberText without the trailing zeros of its fraction, nor a bare point:
// 0.006 stored with ten decimals reads "0.006", 2.0 reads "2".
QString trimmedNumberText(double value, int decimals);

// The figure of roundNumber's text, for a mean or share that is shown, printed and
// compared as rounded; a value that is not finite comes back as it is.
double roundedNumber(double value, int decimals);

// The text of a number in an N(width, decimals) field: roundNumber's, right-aligned,
// without the leading zero of a fraction when only that way it fits ("-.25");
// nothing when it does not fit or is not finite.
std::optional<QByteArray> formatNumber(double value, int width, int decimals);

// The number in a field's text; blanks (and text that is no number) read as 0.
double parseNumber(const char* text, int size);

} // namespace dbf
