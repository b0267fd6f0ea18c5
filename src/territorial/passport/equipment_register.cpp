#include "territorial/passport/equipment_register.h"

#include "dbf/key_range.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

namespace territorial {

namespace {

void deleteRange(dbf::Table& table, const QStringList& parts)
{
    dbf::KeyRange::ofParts(table, parts).forEach([](dbf::Table& t) { t.deleteRow(); });
}

} // namespace

EquipmentRegister::EquipmentRegister(State& s, const QString& dbfDir) : state(s)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    const std::pair<dbf::Table*, const char16_t*> tables[] = {
        {&equipm, u"equipm"}, {&w_eqp1, u"w_eqp1"}, {&w_cli, u"w_cli"}, {&nuclide, u"nuclide"},
        {&w_opi, u"w_opi"},   {&w_opii, u"w_opii"}, {&w_equipm, u"w_equipm"}};
    for (const auto& [table, name] : tables)
        *table = catalogue.openTable(QStringView(name));
    equipm.first();
}

QStringList EquipmentRegister::passport() const
{
    return {state.gnyearw, state.gccodpr};
}

std::optional<QString> EquipmentRegister::catalogueCode(const QString& name)
{
    const qint64 at = equipm.recno();
    std::optional<QString> code;
    if (dbf::KeyRange::ofParts(equipm, {name}).first())
        code = equipm.trimmedText(u"sn");
    // The catalogue keeps the entry last chosen.
    if (at > 0)
        equipm.goTo(at);
    return code;
}

bool EquipmentRegister::seekKind(const QString& name)
{
    return dbf::KeyRange::ofParts(w_equipm, passport() << name).first();
}

bool EquipmentRegister::seekUnit(const QString& name1)
{
    return dbf::KeyRange::ofParts(w_eqp1, passport() << c_sn << name1).first();
}

void EquipmentRegister::deleteUnits(const QString& sn)
{
    for (dbf::Table* table : {&w_eqp1, &w_cli, &w_opi, &w_opii})
        deleteRange(*table, passport() << sn);
}

void EquipmentRegister::deleteSources(const QString& sn, const QString& num)
{
    for (dbf::Table* table : {&w_cli, &w_opi, &w_opii})
        deleteRange(*table, passport() << sn << num);
}

void EquipmentRegister::deleteComposition(const QString& num1)
{
    deleteRange(w_opii, unitKey() << num1);
}

std::optional<QString> EquipmentRegister::nextUnitNumber(const QString& sn)
{
    return nextNumber(w_eqp1, passport() << sn, u"num");
}

std::optional<QString> EquipmentRegister::nextSourceNumber(dbf::Table& sources)
{
    return nextNumber(sources, passport() << c_sn << n_num, u"num1");
}

std::optional<QString> EquipmentRegister::nextNumber(dbf::Table& table, const QStringList& parts, QStringView field)
{
    int largest = 0;
    const int number = table.requireField(field);
    for (qint64 recno : dbf::KeyRange::ofParts(table, parts).recnos())
        largest = qMax(largest, table.valueAt(recno, number).toString().trimmed().toInt());
    if (largest >= 9999)
        return std::nullopt;
    return QString::number(10001 + largest).right(4);
}

bool EquipmentRegister::seekSource(dbf::Table& sources, const QString& num1)
{
    return dbf::KeyRange::ofParts(sources, passport() << c_sn << n_num << num1).first();
}

QStringList EquipmentRegister::unitKey() const
{
    return passport() << c_sn << n_num;
}

} // namespace territorial
