#pragma once

#include <QByteArray>

#include <optional>

namespace dbf {

// The text of a number in an N(width, decimals) field, right-aligned, rounded
// half away from zero on its shortest decimal form (2.675 -> "2.68"); nothing
// when it does not fit or is not finite.
std::optional<QByteArray> formatNumber(double value, int width, int decimals);

// The number in a field's text; blanks (and text that is no number) read as 0.
double parseNumber(const char* text, int size);

} // namespace dbf
