#include "shared/staff_rules.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

namespace shared {

namespace {

// А..Я and а..я: the letters whose Windows-1251 code changes by 32 with the case.
bool isCapital(QChar c) { return c.unicode() >= 0x0410 && c.unicode() <= 0x042F; }
bool isSmall(QChar c) { return c.unicode() >= 0x0430 && c.unicode() <= 0x044F; }
QChar toCapital(QChar c) { return isSmall(c) ? QChar(c.unicode() - 0x20) : c; }
QChar toSmall(QChar c) { return isCapital(c) ? QChar(c.unicode() + 0x20) : c; }

// The day counts of 18, 90 and 70 years with their leap days.
constexpr int under18 = 6574;
constexpr int over90 = 32872;
constexpr int over70 = 25567;

} // namespace

QString normalisedName(QStringView typed, bool collapseRuns)
{
    QString s = typed.trimmed().toString();
    if (collapseRuns) {
        QString collapsed;
        for (QChar c : std::as_const(s))
            if (c != u' ' || !collapsed.endsWith(u' '))
                collapsed.append(c);
        s = collapsed;
    }
    if (s.isEmpty())
        return s;
    s[0] = toCapital(s[0]);
    // A blank and the character after it go together: that one is never made small.
    for (qsizetype i = 1; i < s.size();) {
        if (s[i] == u' ') {
            if (i + 1 < s.size())
                s[i + 1] = toCapital(s[i + 1]);
            i += 2;
        } else {
            s[i] = toSmall(s[i]);
            ++i;
        }
    }
    return s;
}

QString nextPersonNumber(dbf::Table& persons, const QString& year, const QString& cod)
{
    int largest = 0;
    dbf::KeyRange::ofParts(persons, {year, cod}).forEach([&largest](dbf::Table& row) {
        bool ok = false;
        const int n = row.trimmedText(u"num").trimmed().toInt(&ok);
        if (ok && n > largest)
            largest = n;
    });
    if (largest >= 99999)
        return {};
    return QStringLiteral("%1").arg(largest + 1, 5, 10, QLatin1Char('0'));
}

QList<AgeWarning> ageWarnings(const QDate& date, const QDate& idate)
{
    QList<AgeWarning> found;
    if (!date.isValid())
        return found;
    if (date > idate.addDays(-under18))
        found.append(AgeWarning::Under18);
    if (date < idate.addDays(-over90))
        found.append(AgeWarning::Over90);
    if (date < idate.addDays(-over70))
        found.append(AgeWarning::Over70);
    return found;
}

} // namespace shared
