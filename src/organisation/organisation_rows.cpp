#include "organisation/organisation_rows.h"

#include "organisation/catalogue.h"
#include "organisation/org_register.h"

#include "shared/message_boxes.h"
#include "shared/passport_code.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QVariantMap>

namespace organisation {

namespace {

bool isRegisterOrCard(const shared::CatalogueRow& row)
{
    return row.file_n.startsWith(u"all_org2", Qt::CaseInsensitive) || row.file_n.startsWith(u"common", Qt::CaseInsensitive);
}

// Marks deleted every row of the year and code; the table's key begins with year+cod.
void deleteKeyRows(dbf::Table& t, const QString& year, const QString& cod)
{
    dbf::KeyRange::ofParts(t, {year, cod}).forEach([](dbf::Table& row) { row.deleteRow(); });
}

void deleteKeyRowsIn(const shared::Catalogue& catalogue, QStringView name, const QString& year, const QString& cod)
{
    dbf::Table t = catalogue.openTable(name);
    deleteKeyRows(t, year, cod);
    t.pack();
    t.close();
}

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
    common.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), shortName},
        {QStringLiteral("type"), kindOfType(typeLetter)}, {QStringLiteral("post_ch"), postOfChief(typeLetter)}});
    const qint64 card = common.recno();
    try {
        dbf::Table reg = catalogueOf(dbfDir).openTable(u"all_org2");
        reg.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), shortName},
            {QStringLiteral("arch"), false}});
        reg.close();
    } catch (...) {
        if (common.goTo(card))
            common.deleteRow();
        throw;
    }
}

void deleteOrganisation(const QString& dbfDir, OrgRegister& reg, dbf::Table& common, const QString& year,
    const QString& cod)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    bool registerListed = false;
    bool cardListed = false;
    for (const shared::CatalogueRow& row : catalogue.rows()) {
        if (!row.del_o)
            continue;
        if (isRegisterOrCard(row)) {
            (row.file_n.startsWith(u"all_org2", Qt::CaseInsensitive) ? registerListed : cardListed) = true;
            continue;
        }
        deleteKeyRowsIn(catalogue, row.file_n, year, cod);
    }
    const qint64 recno = common.recno();
    if (cardListed)
        deleteKeyRows(common, year, cod);
    if (recno > 0)
        common.goTo(recno);
    if (registerListed)
        reg.deleteRows(year, cod);
}

void copyOrganisation(const QString& dbfDir, OrgRegister& reg, const QString& sourceYear, const QString& sourceCod,
    const QString& targetYear, const QString& newCod, const QString& shortName)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    try {
        // The card first: it takes the code, so that a half-done copy is not
        // mixed with the rows of a later organisation.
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
        dbf::Table& r = reg.table();
        const qint64 recno = r.recno();
        r.append({{QStringLiteral("year"), targetYear}, {QStringLiteral("cod"), newCod},
            {QStringLiteral("s_name"), shortName}, {QStringLiteral("arch"), false}});
        if (recno > 0)
            r.goTo(recno);
    } catch (...) {
        // Back to where it was: nothing stays under the new code.
        for (QStringView name : {u"per_dose", u"pers_1", u"person", u"common"}) {
            try {
                deleteKeyRowsIn(catalogue, name, targetYear, newCod);
            } catch (...) {
            }
        }
        throw;
    }
}

} // namespace organisation
