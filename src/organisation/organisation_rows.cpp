#include "organisation/organisation_rows.h"

#include "organisation/catalogue.h"
#include "organisation/org_register.h"

#include "shared/appended_tables.h"
#include "shared/message_boxes.h"
#include "shared/staged_tables.h"
#include "shared/passport_code.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QVariantMap>

namespace organisation {

namespace {

// The rows of the source under the key, copied with the new year and code and
// the fields of `zero` set to 0.
void copyRows(const shared::Catalogue& catalogue, QStringView name, const QString& sourceYear, const QString& sourceCod,
    const QString& targetYear, const QString& newCod, const QStringList& zero)
{
    dbf::Table t = catalogue.openTable(name);
    QList<QVariantMap> rows;
    dbf::KeyRange::ofParts(t, {sourceYear, sourceCod}).forEach([&rows](dbf::Table& row) { rows.append(row.record()); });
    for (QVariantMap r : std::as_const(rows)) {
        r[QStringLiteral("year")] = targetYear;
        r[QStringLiteral("cod")] = newCod;
        for (const QString& f : zero)
            r[f] = 0;
        t.append(r);
    }
    t.close();
}

QStringList cardSummaries()
{
    QStringList fields = {QStringLiteral("pers_a"), QStringLiteral("col_a"), QStringLiteral("pers_b"),
        QStringLiteral("col_b"), QStringLiteral("pers_aa"), QStringLiteral("col_aa")};
    for (int i = 1; i <= 7; ++i) {
        fields << QStringLiteral("prs_a%1").arg(i) << QStringLiteral("prs_b%1").arg(i) << QStringLiteral("prs_a%1a").arg(i);
    }
    return fields;
}

} // namespace

QString kindOfType(const QString& typeLetter)
{
    return typeLetter == u"m" ? QStringLiteral("медучреждения") : QStringLiteral("промышленные");
}

QString postOfChief(const QString& typeLetter)
{
    return typeLetter == u"m" ? QStringLiteral("Главный врач") : QStringLiteral("Директор");
}

std::optional<QString> nextCode(dbf::Table& common, const QString& year, const QString& typeLetter,
    const QString& installation)
{
    return shared::nextPassportCode(common, year, typeLetter, installation);
}

void sayNoCodeLeft(const QString& year)
{
    shared::SayOk(QStringLiteral("На ") + year + QStringLiteral(" год заняты все номера организаций этого вида (99999)!"),
        u"", u"        Информация НЕ заведена!");
}

void createOrganisation(const QString& dbfDir, dbf::Table& common, const QString& year, const QString& cod,
    const QString& typeLetter, const QString& shortName)
{
    // Both rows or neither, across a failure or a kill.
    shared::AppendedTables tables(shared::AppendedTables::folderOf(dbfDir), u"dbf",
        QStringLiteral("Начальный ввод организации"));
    tables.table(QStringLiteral("common"));
    tables.table(QStringLiteral("all_org2"));
    const qint64 before = common.recno();
    try {
        common.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), shortName},
            {QStringLiteral("type"), kindOfType(typeLetter)}, {QStringLiteral("post_ch"), postOfChief(typeLetter)}});
        dbf::Table reg = catalogueOf(dbfDir).openTable(u"all_org2");
        reg.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), shortName},
            {QStringLiteral("arch"), false}});
        reg.close();
        tables.commit();
    } catch (...) {
        // The open card table goes before its file is cut back (its index must not
        // be saved for the cut file), and comes back as the file is.
        tables.undo([&] { common.close(); },
            [&] {
                common = catalogueOf(dbfDir).openTable(u"common");
                if (before > 0)
                    common.goTo(before);
            });
        throw;
    }
}

void deleteOrganisation(const QString& dbfDir, OrgRegister& reg, dbf::Table& common, const QString& year,
    const QString& cod)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    // Every table's rows go or none do, across a failure or a kill: the tables are
    // written as copies and swapped in together under the journal.
    shared::StagedTables staged(shared::AppendedTables::folderOf(dbfDir), u"dbf", u"tmp/stage");
    const auto rowsIn = [&](dbf::Table& t, const QStringList& key) {
        const qint64 recno = t.recno();
        QList<qint64> rows;
        dbf::KeyRange::ofParts(t, key).forEach([&](dbf::Table& row) {
            if (row.trimmedText(u"cod") == cod)
                rows.append(row.recno());
        });
        if (recno > 0)
            t.goTo(recno);
        return rows;
    };
    for (const shared::CatalogueRow& row : catalogue.rows()) {
        if (!row.del_o || !row.isTable())
            continue;
        QList<qint64> rows;
        if (row.file_n.startsWith(u"all_org2", Qt::CaseInsensitive)) {
            rows = rowsIn(reg.table(), {year});
        } else if (row.file_n.startsWith(u"common", Qt::CaseInsensitive)) {
            rows = rowsIn(common, {year, cod});
        } else {
            dbf::Table t = catalogue.openTable(row.file_n);
            rows = rowsIn(t, {year, cod});
        }
        staged.deleteRows(row.file_n, rows);
    }
    // The register and the card table let go of their files while they are swapped.
    staged.commit(
        QStringLiteral("Удаление информации об организации из базы данных"),
        [&] {
            reg.release();
            common.close();
        },
        [&] {
            common = catalogue.openTable(u"common");
            reg.reopen(0);
        });
}

void copyOrganisation(const QString& dbfDir, OrgRegister& reg, const QString& sourceYear, const QString& sourceCod,
    const QString& targetYear, const QString& newCod, const QString& shortName)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    // The whole copy or nothing, across a failure or a kill: each table is only appended to.
    shared::AppendedTables tables(shared::AppendedTables::folderOf(dbfDir), u"dbf",
        QStringLiteral("Копирование информации об организации"));
    for (const QString& name : {QStringLiteral("common"), QStringLiteral("person"), QStringLiteral("pers_1"),
             QStringLiteral("per_dose"), QStringLiteral("all_org2")})
        tables.table(name);
    dbf::Table& r = reg.table();
    const qint64 recno = r.recno();
    try {
        {
            dbf::Table common = catalogue.openTable(u"common");
            QVariantMap card;
            if (dbf::KeyRange::ofParts(common, {sourceYear, sourceCod}).first())
                card = common.record();
            card[QStringLiteral("year")] = targetYear;
            card[QStringLiteral("cod")] = newCod;
            card[QStringLiteral("arch")] = false;
            card[QStringLiteral("s_name")] = shortName;
            for (const QString& f : cardSummaries())
                card[f] = 0;
            common.append(card);
            common.close();
        }
        copyRows(catalogue, u"person", sourceYear, sourceCod, targetYear, newCod,
            {QStringLiteral("d_ext"), QStringLiteral("d_int"), QStringLiteral("d_sum"), QStringLiteral("d_eqv11"),
                QStringLiteral("d_eqv12"), QStringLiteral("d_eqv13"), QStringLiteral("d_eqv16")});
        copyRows(catalogue, u"pers_1", sourceYear, sourceCod, targetYear, newCod, {});
        {
            dbf::Table perDose = catalogue.openTable(u"per_dose");
            perDose.append({{QStringLiteral("year"), targetYear}, {QStringLiteral("cod"), newCod},
                {QStringLiteral("p_idk_ext"), QStringLiteral("4")}, {QStringLiteral("p_idk_int"), QStringLiteral("4")},
                {QStringLiteral("p_gr_ext"), QStringLiteral("4")}, {QStringLiteral("p_gr_int"), QStringLiteral("4")}});
            perDose.close();
        }
        r.append({{QStringLiteral("year"), targetYear}, {QStringLiteral("cod"), newCod},
            {QStringLiteral("s_name"), shortName}, {QStringLiteral("arch"), false}});
        if (recno > 0)
            r.goTo(recno);
        tables.commit();
    } catch (...) {
        tables.undo([&] { reg.release(); }, [&] { reg.reopen(recno); });
        throw;
    }
}

} // namespace organisation
