#include "territorial/shell/exchange/passport_key.h"

#include "dbf/table.h"

#include <QRegularExpression>

namespace territorial::exchange {

PassportKey PassportKey::of(const dbf::Table& table)
{
    return {table.text(u"year").trimmed(), table.text(u"cod").trimmed()};
}

bool PassportKey::wellFormed() const
{
    static const QRegularExpression yearForm(QStringLiteral("^[0-9]{4}$"));
    static const QRegularExpression codForm(QStringLiteral("^[0-9A-Za-z]{5}[mc]p[0-9]{5}$"));
    return yearForm.match(year).hasMatch() && codForm.match(cod).hasMatch();
}

bool PassportKey::holds(const dbf::Table& table) const
{
    return table.text(u"year").trimmed() == year && table.text(u"cod").trimmed() == cod;
}

QString passportArchiveName(QStringView prefix, const PassportKey& key)
{
    return QStringLiteral("archive/") + prefix.toString() + key.year.right(2) + key.typeLetter() + key.cod.right(4)
        + QStringLiteral(".7z");
}

} // namespace territorial::exchange
