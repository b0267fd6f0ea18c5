#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace territorial {

// What stops "Выход" of the environment section: the row (in display order)
// and field whose cell takes the cursor, and the warning.
struct CellFault {
    int row;
    QString field;
    QStringList message;
};

// A row whose radionuclide is blank in its first two characters.
std::optional<CellFault> blankNuclide(const QList<QVariantMap>& rows);

// The discharge rows' checks in their order: each row's values, then a
// radionuclide entered twice.
std::optional<CellFault> dischargeFault(const QList<QVariantMap>& rows);

// The excess ratio actual / permissible of a row. Not compared when the
// permissible mantissa is 0; `fits` is false when the ratio, rounded to the
// field's decimals, lies outside what the field holds (the powers may make it
// far larger than a double), and then `value` means nothing.
struct ExcessRatio {
    bool compared = false;
    bool fits = true;
    double value = 0;
};
struct FieldRange {
    double lowest;
    double highest;
    int decimals;
};
ExcessRatio excessRatio(const QVariantMap& row, const FieldRange& above);

// The rows whose stored ratio differs from the computed one, and the rows
// whose computed ratio does not fit (these pass uncompared).
struct RatioReview {
    QList<int> differing;
    QList<int> unfit;
};
RatioReview reviewRatios(const QList<QVariantMap>& rows, const FieldRange& above);

} // namespace territorial
