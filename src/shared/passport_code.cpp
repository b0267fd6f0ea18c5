#include "shared/passport_code.h"

#include "dbf/table.h"

namespace shared {

QString passportTypeLetter(QStringView cod)
{
    return cod.size() >= 6 ? cod.mid(5, 1).toString() : QString();
}

bool isMedicalCode(QStringView cod)
{
    return cod.size() >= 6 && cod.at(5) == u'm';
}

int passportSerial(QStringView cod)
{
    if (cod.size() <= 7)
        return 0;
    int serial = 0;
    for (QChar c : cod.mid(7, 5)) {
        if (!c.isDigit())
            break;
        serial = serial * 10 + c.digitValue();
    }
    return serial;
}

QString passportCode(QStringView installation, QStringView type, int serial)
{
    return installation.toString() + type.toString() + u'p' + QStringLiteral("%1").arg(serial, 5, 10, QChar(u'0'));
}

int largestPassportSerial(dbf::Table& common, QStringView year, QStringView type)
{
    int largest = 0;
    for (bool ok = common.first(); ok; ok = common.next()) {
        if (common.trimmedText(u"year") != year)
            continue;
        const QString cod = common.trimmedText(u"cod");
        if (passportTypeLetter(cod) == type)
            largest = std::max(largest, passportSerial(cod));
    }
    return largest;
}

std::optional<QString> nextPassportCode(dbf::Table& common, QStringView year, QStringView type,
                                        QStringView installation)
{
    const int largest = largestPassportSerial(common, year, type);
    if (largest >= maxPassportSerial)
        return std::nullopt;
    return passportCode(installation, type, largest + 1);
}

} // namespace shared
