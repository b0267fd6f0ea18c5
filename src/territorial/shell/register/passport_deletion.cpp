#include "territorial/shell/register/passport_deletion.h"

#include "dbf/table.h"
#include "territorial/shell/catalogue.h"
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
    for (const CatalogueRow& entry : readCatalogue(dbfDir)) {
        if (!entry.del_o)
            continue;
        if (entry.named(u"all_org2")) {
            reg.table().deleteWhere(condition);
            continue;
        }
        dbf::Table t = dbf::Table::open(tableFile(dbfDir, entry.file_n));
        if (!entry.file_i.isEmpty())
            t.openIndex(indexFile(dbfDir, entry.file_n), entry.file_i);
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
