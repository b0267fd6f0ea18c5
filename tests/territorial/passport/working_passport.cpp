/*
 * Sets up the working passport that the section tests run on: a card row in the common table and
 * the State fields that match it. Year and code joined make the key in state.gcstrf, and card()
 * and passportRows() find rows by comparing that same joined value, so work() has to run before
 * either. addTable() supplies a table the folder lacks, together with its catalogue row.
 */
#include "working_passport.h"

#include "shared/catalogue.h"

#include "dbf/table.h"

namespace territorial::test {

void WorkingPassport::work(const QString& cod, bool archived, const QVariantMap& card)
{
    const QString year = QStringLiteral("2007");
    QVariantMap row = card;
    // Inserted after copying `card`, so these three values win over any given there and the row
    // agrees with state.
    row.insert(QStringLiteral("year"), year);
    row.insert(QStringLiteral("cod"), cod);
    row.insert(QStringLiteral("arch"), archived);
    append(QStringLiteral("common"), row);
    state.gnyearw = year;
    state.gccodpr = cod;
    state.gcstrf = year + cod;
    // Positions count from zero, so 05bXWcp00001 gives "c".
    state.gctype = cod.mid(5, 1);
    state.glyeare = !archived;
    state.glarch = archived;
    state.sh_name = QStringLiteral("Завод ");
    state.name_w1 = state.sh_name + QStringLiteral("    2007 год.");
}

void WorkingPassport::workNext(bool archived, const QVariantMap& card)
{
    // Raised before use and padded to five digits: the first call works on 05bXWcp00001, the
    // second on 05bXWcp00002.
    work(QStringLiteral("05bXWcp%1").arg(++passports_, 5, 10, QLatin1Char('0')), archived, card);
}

QList<QVariantMap> WorkingPassport::passportRows(const QString& table) const
{
    QList<QVariantMap> out;
    for (const QVariantMap& r : folder.rows(table))
        if (r.value(QStringLiteral("year")).toString() + r.value(QStringLiteral("cod")).toString() == state.gcstrf)
            out << r;
    return out;
}

QVariantMap WorkingPassport::card() const
{
    for (const QVariantMap& row : folder.rows(QStringLiteral("common"))) {
        if (row.value(QStringLiteral("year")).toString() + row.value(QStringLiteral("cod")).toString() == state.gcstrf)
            return row;
    }
    // Records a failure without stopping the test; the caller goes on with an empty map.
    ADD_FAILURE() << "no card row";
    return {};
}

void WorkingPassport::addTable(const QString& name, const QString& key, const QList<dbf::Field>& fields) const
{
    // Returning here also avoids a second catalogue row for the same table.
    if (dbf::Table::exists(shared::Catalogue::tableFile(folder.dbf(), name)))
        return;
    dbf::Table::create(folder.file(name + QStringLiteral(".dbf")), fields).close();
    append(QStringLiteral("f_tableD"), {{QStringLiteral("file_n"), name}, {QStringLiteral("file_e"), QStringLiteral("dbf")},
                                        {QStringLiteral("file_i"), key}, {QStringLiteral("exp_o"), true},
                                        {QStringLiteral("in_o"), true}, {QStringLiteral("del_o"), true}});
}

} // namespace territorial::test
