#include "territorial/form3dose_earlier/f3_old_tables.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

namespace territorial {

F3OldTables::F3OldTables(const State& state, const QString& dbfDir)
    : dbfDir_(dbfDir)
    , year_(state.gnyearw)
    , cod_(state.gccodpr)
    , key_(state.gnyearw + state.gccodpr)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    dos3_m = catalogue.openTable(u"dos3_m");
    dos3_m.first();
    common = catalogue.openTable(u"common");
    common.seek(key_);
    wrk1 = catalogue.openTable(u"dos3o");
    people = catalogue.openTable(u"peopleo");
    if (!seekPeople() && state.glyeare)
        people.append({{QStringLiteral("year"), year_}, {QStringLiteral("cod"), cod_},
                       {QStringLiteral("patient1"), 0}, {QStringLiteral("patient2"), 0}});
}

bool F3OldTables::seekRow(const QString& codes)
{
    return wrk1.seek(wrk1.makeKey({year_, cod_, codes}));
}

void F3OldTables::appendRow(const QString& typ, const QString& age)
{
    wrk1.append({{QStringLiteral("year"), year_}, {QStringLiteral("cod"), cod_}, {QStringLiteral("typ"), typ},
                 {QStringLiteral("age"), age}});
}

bool F3OldTables::seekPeople()
{
    return people.seek(people.makeKey({year_, cod_}));
}

} // namespace territorial
