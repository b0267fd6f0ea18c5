#include "territorial/shell/register/passport_deletion.h"

#include "dbf/table.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/type_choice.h"

#include <algorithm>
#include <functional>

namespace territorial {

namespace {

using Selects = std::function<bool(const QString& year, const QString& cod)>;

void deleteRows(OrgRegister& reg, const Selects& selects, bool passOverUnreadable = false)
{
    const dbf::Table::Condition condition = [&](const dbf::Table& t) {
        return selects(t.trimmedText(u"year"), t.trimmedText(u"cod"));
    };
    const QString dbfDir = reg.dbfDir();
    // The register row goes after the passport's other rows and the card last of all:
    // a deletion that fails half-way leaves the passport listed, so that it can be
    // deleted again, and its code taken, so that no new passport is given it.
    QList<CatalogueRow> entries = readCatalogue(dbfDir);
    auto rank = [](const CatalogueRow& e) { return e.named(u"common") ? 2 : e.named(u"all_org2") ? 1 : 0; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const CatalogueRow& a, const CatalogueRow& b) { return rank(a) < rank(b); });
    for (const CatalogueRow& entry : entries) {
        if (!entry.del_o)
            continue;
        try {
            if (entry.named(u"all_org2")) {
                reg.table().deleteWhere(condition);
                continue;
            }
            dbf::Table t = dbf::Table::open(Catalogue::tableFile(dbfDir, entry.file_n));
            if (!entry.file_i.isEmpty())
                t.openIndex(Catalogue::indexFile(dbfDir, entry.file_n), entry.file_i);
            if (t.deleteWhere(condition) > 0)
                t.pack();
        } catch (const dbf::Error&) {
            if (!passOverUnreadable)
                throw;
        }
    }
}

} // namespace

void deletePassportRows(OrgRegister& reg, const QString& year, const QString& cod)
{
    deleteRows(reg, [&](const QString& y, const QString& c) { return y == year && c == cod; });
}

void takeBackPassportRows(OrgRegister& reg, const QString& year, const QString& cod)
{
    deleteRows(reg, [&](const QString& y, const QString& c) { return y == year && c == cod; }, true);
}

void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice)
{
    deleteRows(reg, [&](const QString& y, const QString& c) { return y == year && typeChoiceShows(typeChoice, c); });
}

} // namespace territorial
