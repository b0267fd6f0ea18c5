#include "territorial/shell/register/passport_deletion.h"

#include "dbf/table.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_rows.h"
#include "territorial/shell/register/type_choice.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace territorial {

namespace {

// The passports that go: one by its code, or those of the year a type choice shows.
struct Passports {
    QString year;
    std::optional<QString> cod;
    std::function<bool(const QString& cod)> shows = {};

    bool take(const QString& c) const { return cod ? c == *cod : shows(c); }
    QList<qint64> rowsIn(dbf::Table& t) const
    {
        if (cod)
            return passportRows(t, year, *cod);
        QList<qint64> rows = yearRows(t, year);
        rows.removeIf([&](qint64 recno) { return !shows(codeAt(t, recno)); });
        return rows;
    }
};

void deleteRows(OrgRegister& reg, const Passports& passports, bool passOverUnreadable = false)
{
    const Catalogue catalogue = catalogueOf(reg.dbfDir());
    // The register row goes after the passport's other rows and the card last of all:
    // a deletion that fails half-way leaves the passport listed, so that it can be
    // deleted again, and its code taken, so that no new passport is given it.
    QList<CatalogueRow> entries = catalogue.rows();
    auto rank = [](const CatalogueRow& e) { return e.named(u"common") ? 2 : e.named(u"all_org2") ? 1 : 0; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const CatalogueRow& a, const CatalogueRow& b) { return rank(a) < rank(b); });
    for (const CatalogueRow& entry : entries) {
        if (!entry.del_o)
            continue;
        try {
            if (entry.named(u"all_org2")) {
                reg.deleteRows(passports.year, [&](const QString& c) { return passports.take(c); });
                continue;
            }
            dbf::Table t = catalogue.openTable(entry.file_n);
            const QList<qint64> rows = passports.rowsIn(t);
            for (qint64 recno : rows) {
                t.goTo(recno);
                t.deleteRow();
            }
            if (!rows.isEmpty())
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
    deleteRows(reg, {year, cod});
}

void takeBackPassportRows(OrgRegister& reg, const QString& year, const QString& cod)
{
    deleteRows(reg, {year, cod}, true);
}

void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice)
{
    deleteRows(reg, {year, std::nullopt, [&](const QString& c) { return typeChoiceShows(typeChoice, c); }});
}

} // namespace territorial
