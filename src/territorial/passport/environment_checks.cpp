#include "territorial/passport/environment_checks.h"

#include "dbf/number_text.h"

#include <QSet>

#include <cmath>
#include <functional>

namespace territorial {

namespace {

double number(const QVariantMap& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toDouble();
}

QString nuclideOf(const QVariantMap& row)
{
    return row.value(QStringLiteral("nuclide")).toString();
}

} // namespace

std::optional<CellFault> blankNuclide(const QList<QVariantMap>& rows)
{
    for (int i = 0; i < rows.size(); ++i)
        if (nuclideOf(rows.at(i)).left(2).trimmed().isEmpty())
            return CellFault{i, QStringLiteral("nuclide"), {QStringLiteral("Не заполнено поле: радиоуклид!")}};
    return std::nullopt;
}

std::optional<CellFault> dischargeFault(const QList<QVariantMap>& rows)
{
    struct Rule {
        std::function<bool(const QVariantMap&)> fails;
        const char* field;
        const char16_t* message;
    };
    // The Latin "c" of "cброса" in two of the messages is as the office knows them.
    const Rule rules[] = {
        {[](const QVariantMap& r) { return nuclideOf(r).left(2).trimmed().isEmpty(); }, "nuclide",
         u"Не заполнено поле: радиоуклид!"},
        {[](const QVariantMap& r) { return number(r, "above") < 0; }, "above",
         u"Значение превышения не может быть меньше 0!"},
        {[](const QVariantMap& r) { return number(r, "real_m") < 0; }, "real_m",
         u"Значение величины измеренного cброса не может быть меньше 0!"},
        {[](const QVariantMap& r) { return number(r, "perm_m") < 0; }, "perm_m",
         u"Значение величины допустимого cброса не может быть меньше 0!"},
        {[](const QVariantMap& r) { return number(r, "real_p") != 0 && number(r, "real_m") == 0; }, "real_m",
         u"Значение величины измеренного сброса равно 0 при НЕ 0-вом порядке!"},
        {[](const QVariantMap& r) { return number(r, "perm_p") != 0 && number(r, "perm_m") == 0; }, "perm_m",
         u"Значение величины допустимого сброса равно 0 при НЕ 0-вом порядке!"},
    };
    for (int i = 0; i < rows.size(); ++i)
        for (const Rule& rule : rules)
            if (rule.fails(rows.at(i)))
                return CellFault{i, QString::fromLatin1(rule.field), {QString::fromUtf16(rule.message)}};
    QSet<QString> seen;
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = nuclideOf(rows.at(i)).trimmed();
        if (seen.contains(name))
            return CellFault{i, QStringLiteral("nuclide"), {QStringLiteral("Имеется повторная запись нуклида!")}};
        seen.insert(name);
    }
    return std::nullopt;
}

ExcessRatio excessRatio(const QVariantMap& row, const FieldRange& above)
{
    ExcessRatio ratio;
    const double perm = number(row, "perm_m");
    if (perm == 0)
        return ratio;
    ratio.compared = true;
    const double real = number(row, "real_m");
    if (real == 0)
        return ratio;
    const double mantissa = real / perm;
    const double power = number(row, "real_p") - number(row, "perm_p");
    // Judged on the logarithm first: ten to a power of three digits leaves a double's range.
    if (std::log10(std::fabs(mantissa)) + power > std::log10(std::max(above.highest, -above.lowest)) + 1) {
        ratio.fits = false;
        return ratio;
    }
    const double value = mantissa * std::pow(10.0, power);
    const double rounded = dbf::roundedNumber(value, above.decimals);
    if (rounded > dbf::roundedNumber(above.highest, above.decimals)
        || rounded < dbf::roundedNumber(above.lowest, above.decimals)) {
        ratio.fits = false;
        return ratio;
    }
    ratio.value = rounded;
    return ratio;
}

RatioReview reviewRatios(const QList<QVariantMap>& rows, const FieldRange& above)
{
    RatioReview review;
    for (int i = 0; i < rows.size(); ++i) {
        const ExcessRatio ratio = excessRatio(rows.at(i), above);
        if (!ratio.compared)
            continue;
        if (!ratio.fits)
            review.unfit << i;
        else if (dbf::roundedNumber(number(rows.at(i), "above"), above.decimals) != ratio.value)
            review.differing << i;
    }
    return review;
}

} // namespace territorial
