#include "organisation/staff_record.h"

#include "shared/code_checks.h"
#include "shared/staff_rules.h"

#include "dbf/table.h"

namespace organisation {

void Reg_Ch(dbf::Table& person)
{
    person.setValue(u"name", shared::normalisedName(person.text(u"name"), false));
}

ProfessionCode professionCode(QStringView typed)
{
    QString kept = typed.toString();
    while (kept.endsWith(u' '))
        kept.chop(1);
    QString cleaned = kept;
    cleaned.remove(u' ').remove(u'-').remove(u'\\');
    if (!shared::T_CodPD(cleaned))
        return {false, kept};
    return {true, kept.startsWith(cleaned) ? kept : cleaned};
}

StoredDoses storedDoses(double d_ext, double d_int, bool externalDetermined, bool internalDetermined)
{
    double e = externalDetermined ? d_ext : 0;
    double i = internalDetermined ? d_int : 0;
    if (e < 0)
        e = -1;
    if (i < 0)
        i = -1;
    double sum = 0;
    if (e < 0)
        sum = i < 0 ? -1 : i;
    else
        sum = i < 0 ? e : e + i;
    return {e, i, sum};
}

} // namespace organisation
