#include "territorial/shell/register/passport_deletion.h"

#include "dbf/table.h"
#include "territorial/shell/register/catalogue_entry.h"
#include "territorial/shell/register/dbf_folder.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/type_choice.h"

#include <functional>

namespace territorial {

namespace {

using Selects = std::function<bool(const QString& year, const QString& cod)>;

void deleteRows(OrgRegister& reg, const Selects& selects)
{
    const dbf::Table::Condition condition = [&](const dbf::Table& t) {
        return selects(t.trimmedText(u"year"), t.trimmedText(u"cod"));
    };
    const QString dbfDir = reg.dbfDir();
    for (const CatalogueEntry& entry : CatalogueEntry::read(dbfDir)) {
        if (!entry.del)
            continue;
        if (entry.names(u"all_org2")) {
            reg.table().deleteWhere(condition);
            continue;
        }
        dbf::Table t = dbf::Table::open(tableFile(dbfDir, entry.name));
        if (!entry.key.isEmpty())
            t.openIndex(indexFile(dbfDir, entry.name), entry.key);
        if (t.deleteWhere(condition) > 0)
            t.pack();
    }
}

} // namespace

void deletePassportRows(OrgRegister& reg, const QString& year, const QString& cod)
{
    deleteRows(reg, [&](const QString& y, const QString& c) { return y == year && c == cod; });
}

void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice)
{
    deleteRows(reg, [&](const QString& y, const QString& c) { return y == year && typeChoiceShows(typeChoice, c); });
}

} // namespace territorial
