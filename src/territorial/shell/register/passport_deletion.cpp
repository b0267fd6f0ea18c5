#include "territorial/shell/register/passport_deletion.h"

#include "dbf/table.h"
#include "shared/appended_tables.h"
#include "shared/staged_tables.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_rows.h"
#include "territorial/shell/register/type_choice.h"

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

void deleteRows(OrgRegister& reg, const Passports& passports, const QString& title)
{
    const shared::Catalogue catalogue = catalogueOf(reg.dbfDir());
    // Every table's rows go or none do, across a failure or a kill: the tables are
    // written as copies and swapped in together under the journal.
    shared::StagedTables staged(shared::AppendedTables::folderOf(reg.dbfDir()), u"dbf", u"tmp/stage");
    for (const shared::CatalogueRow& entry : catalogue.rows()) {
        if (!entry.del_o || !entry.isTable())
            continue;
        QList<qint64> rows;
        if (entry.named(u"all_org2")) {
            rows = reg.rowsOf(passports.year, [&](const QString& c) { return passports.take(c); });
        } else {
            dbf::Table t = catalogue.openTable(entry.file_n);
            rows = passports.rowsIn(t);
        }
        staged.deleteRows(entry.file_n, rows);
    }
    // The register lets go of its table while the files are swapped under it.
    staged.commit(title, [&] { reg.release(); }, [&] { reg.reopen(0); });
}

} // namespace

void deletePassportRows(OrgRegister& reg, const QString& year, const QString& cod)
{
    deleteRows(reg, {year, cod}, QStringLiteral("Удаление паспорта"));
}

void deleteYearRows(OrgRegister& reg, const QString& year, const QString& typeChoice)
{
    deleteRows(reg, {year, std::nullopt, [&](const QString& c) { return typeChoiceShows(typeChoice, c); }},
               QStringLiteral("Удаление паспортов за год"));
}

} // namespace territorial
