#include "territorial/form1dose/staff_rules.h"

#include "dbf/key_range.h"
#include "dbf/table.h"
#include "territorial/shell/catalogue.h"

namespace territorial {

namespace {

// А..Я and а..я: the letters whose case the single-byte code changes by 32.
bool isCapital(QChar c) { return c.unicode() >= 0x0410 && c.unicode() <= 0x042F; }
bool isSmall(QChar c) { return c.unicode() >= 0x0430 && c.unicode() <= 0x044F; }
QChar toCapital(QChar c) { return isSmall(c) ? QChar(c.unicode() - 0x20) : c; }
QChar toSmall(QChar c) { return isCapital(c) ? QChar(c.unicode() + 0x20) : c; }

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

BirthDate birthDateCheck(const QDate& date, const QDate& idate)
{
    if (date.isValid() && date > idate.addDays(-6574))
        return BirthDate::Under18;
    if (!date.isValid() || date < idate.addDays(-32872))
        return BirthDate::Over90;
    if (date < idate.addDays(-25567))
        return BirthDate::Over70;
    return BirthDate::Ok;
}

QString nextPersonNumber(dbf::Table& person, const QString& year, const QString& cod)
{
    int largest = 0;
    dbf::KeyRange::ofParts(person, {year, cod}).forEach([&largest](dbf::Table& row) {
        bool ok = false;
        const int n = row.trimmedText(u"num").trimmed().toInt(&ok);
        if (ok && n > largest)
            largest = n;
    });
    if (largest >= 99999)
        return {};
    return QStringLiteral("%1").arg(largest + 1, 5, 10, QLatin1Char('0'));
}

void deleteStaffRows(const QString& dbfDir, const QString& year, const QString& cod, const QString& num,
                     dbf::Table* openPers1)
{
    auto purge = [&](dbf::Table& table) {
        dbf::KeyRange::ofParts(table, {year, cod, num}).forEach([](dbf::Table& row) { row.deleteRow(); });
    };
    if (openPers1)
        purge(*openPers1);
    const Catalogue catalogue = catalogueOf(dbfDir);
    for (const QStringView name : {u"pers_1", u"idk_ext", u"idk_int", u"pers_ekv"}) {
        if ((openPers1 && name == u"pers_1") || !catalogue.find(name)
            || !dbf::Table::exists(Catalogue::tableFile(dbfDir, name)))
            continue;
        dbf::Table table = catalogue.openTable(name);
        purge(table);
    }
}

} // namespace territorial
