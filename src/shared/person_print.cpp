#include "shared/person_print.h"

#include "dbf/number_text.h"
#include "dbf/table.h"

namespace shared {

EquivalentDoses equivalentDoses(const dbf::Table& row, std::initializer_list<OrganField> organs)
{
    EquivalentDoses found;
    for (const OrganField& o : organs) {
        const double value = row.number(QStringView(o.field));
        if (value != 0)
            found.append({QString::fromLatin1(o.organ), value});
    }
    return found;
}

QString doseText(double value)
{
    if (value == -1)
        return QStringLiteral("-1");
    if (value > 0)
        return dbf::numberText(value, 2);
    return QStringLiteral("0");
}

bool underDoseControl(const dbf::Table& person)
{
    return person.logical(u"idk_ext") || person.logical(u"idk_int") || person.number(u"ext_gr") > 0
        || person.number(u"int_gr") > 0;
}

void appendPrintedPerson(dbf::Table& person_p, const dbf::Table& person, int nom, const QVariantMap& extra,
                         const EquivalentDoses& doses)
{
    QVariantMap printed = person.record(false);
    printed.insert(QStringLiteral("nom"), QString::number(nom));
    printed.insert(QStringLiteral("sexs"), person.trimmedText(u"sex") == u"1" ? QStringLiteral("М") : QStringLiteral("Ж"));
    printed.insert(extra);
    printed.insert(QStringLiteral("d_exts"), doseText(person.number(u"d_ext")));
    printed.insert(QStringLiteral("d_ints"), doseText(person.number(u"d_int")));
    printed.insert(QStringLiteral("str_bd"), person.date(u"date_bd").toString(QStringLiteral("dd.MM.yyyy")));
    printed.insert(QStringLiteral("organ"), doses.isEmpty() ? QStringLiteral("--") : doses.first().first);
    printed.insert(QStringLiteral("d_eqvs"), doses.isEmpty() ? QStringLiteral("0") : dbf::numberText(doses.first().second, 2));
    person_p.append(printed, false);
    for (qsizetype i = 1; i < doses.size(); ++i)
        person_p.append({{QStringLiteral("organ"), doses[i].first},
                         {QStringLiteral("d_eqvs"), dbf::numberText(doses[i].second, 2)}});
}

} // namespace shared
