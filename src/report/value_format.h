#pragma once

#include "dbf/field.h"

#include <QString>
#include <QVariant>

namespace report {

// The text a report prints for a value of a field: numbers with the field's decimals
// (or `decimals` when it is not negative, rounded as the field stores them), dates as
// dd.mm.yyyy, logicals as "да"/"нет", text without its trailing blanks.
QString formatValue(const dbf::Field& field, const QVariant& value, int decimals = -1);

// Whether a section on the field is shown: a true logical, a non-blank text, a
// non-zero number, a filled date.
bool isTruthy(const dbf::Field& field, const QVariant& value);

bool isNumeric(const dbf::Field& field);

} // namespace report
