/*
 * Turns table values into printed text and into yes/no answers for sections, both by switching on
 * the one-letter field type. The numeric types N, F, I, B and Y are listed separately in all three
 * public functions, so a new one has to be added to each.
 */
#include "report/value_format.h"

#include "dbf/number_text.h"

#include <QDate>
#include <QDateTime>

namespace report {

namespace {

QString trimmedRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

bool isNumeric(const dbf::Field& field)
{
    switch (field.type) {
    case 'N': case 'F': case 'I': case 'B': case 'Y':
        return true;
    default:
        return false;
    }
}

QString formatValue(const dbf::Field& field, const QVariant& value, int decimals)
{
    switch (field.type) {
    case 'N': case 'F': case 'I': case 'B': case 'Y': {
        int places = decimals;
        if (places < 0)
            places = field.type == 'I' ? 0 : field.type == 'Y' ? 4 : field.decimals;
        return dbf::numberText(value.toDouble(), places);
    }
    case 'D': {
        const QDate date = value.toDate();
        // An empty or invalid date prints as nothing.
        return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case 'T': {
        const QDateTime stamp = value.toDateTime();
        return stamp.isValid() ? stamp.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
    }
    case 'L':
        return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
    default:
        return trimmedRight(value.toString());
    }
}

bool isTruthy(const dbf::Field& field, const QVariant& value)
{
    switch (field.type) {
    case 'L':
        return value.toBool();
    case 'N': case 'F': case 'I': case 'B': case 'Y':
        // Tested before any rounding, so 0.004 counts as filled even where two places are printed.
        return value.toDouble() != 0.0;
    case 'D':
        return value.toDate().isValid();
    case 'T':
        return value.toDateTime().isValid();
    default:
        return !value.toString().trimmed().isEmpty();
    }
}

} // namespace report
