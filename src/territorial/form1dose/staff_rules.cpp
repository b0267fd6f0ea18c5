#include "territorial/form1dose/staff_rules.h"

#include "dbf/key_range.h"
#include "dbf/table.h"
#include "territorial/shell/catalogue.h"

namespace territorial {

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

void deleteStaffRows(const QString& dbfDir, const QString& year, const QString& cod, const QString& num,
                     dbf::Table* openPers1)
{
    auto purge = [&](dbf::Table& table) {
        dbf::KeyRange::ofParts(table, {year, cod, num}).forEach([](dbf::Table& row) { row.deleteRow(); });
    };
    if (openPers1)
        purge(*openPers1);
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    for (const QStringView name : {u"pers_1", u"idk_ext", u"idk_int", u"pers_ekv"}) {
        if ((openPers1 && name == u"pers_1") || !catalogue.find(name)
            || !dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, name)))
            continue;
        dbf::Table table = catalogue.openTable(name);
        purge(table);
    }
}

} // namespace territorial
