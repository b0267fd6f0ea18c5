#include "territorial/form3dose/form3_tables.h"

#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

namespace territorial {

Form3Tables::Form3Tables(const State& state, const QString& dbfDir)
    : dbfDir_(dbfDir)
    , year_(state.gnyearw)
    , cod_(state.gccodpr)
    , cells_(state.arrs)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    if (dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, u"s_dos")))
        sdp = catalogue.openTable(u"s_dos");
    wrk1 = catalogue.openTable(u"dos3_1");
    wrk2 = catalogue.openTable(u"dos3_2");
    wrk3 = catalogue.openTable(u"dos3_3");
    metDosf = catalogue.openTable(u"met_dosf");
    common = catalogue.openTable(u"common");
    common.seek(year_ + cod_);
}

bool Form3Tables::seek(dbf::Table& table, const QString& typ) const
{
    return table.seek(table.makeKey(typ.isEmpty() ? QStringList{year_, cod_} : QStringList{year_, cod_, typ}));
}

void Form3Tables::create(dbf::Table& table, const QString& typ) const
{
    if (seek(table, typ))
        return;
    QVariantMap row{{QStringLiteral("year"), year_}, {QStringLiteral("cod"), cod_}};
    if (!typ.isEmpty())
        row.insert(QStringLiteral("typ"), typ);
    table.append(row);
}

void Form3Tables::remove(dbf::Table& table, const QString& typ) const
{
    if (seek(table, typ))
        table.deleteRow();
}

bool Form3Tables::hasDoses(dbf::Table& references)
{
    if (!references.isOpen() || !references.first())
        return false;
    for (const dbf::Field& field : references.fields())
        if (field.type == 'N' && references.number(field.name) > 0)
            return true;
    return false;
}

} // namespace territorial
