#include "territorial/shell/exchange/passport_tables.h"

#include "dbf/table.h"
#include "shared/appended_tables.h"
#include "territorial/shell/exchange/transfer_contents.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace territorial::exchange {

using shared::Outcome;

namespace {

QString keyText(const dbf::Table& table)
{
    return table.text(u"year").trimmed() + table.text(u"cod").trimmed();
}

QString memberKey(const dbf::Table& table) { return keyText(table) + table.text(u"num").trimmed(); }

// QX-12 keeps a staff member's equivalent doses in his own record and sends no
// pers_ekv, which the office's step 5 and its form 1-DOZ read: a member whom
// the archive sends without a pers_ekv row gets one of his d_eqv11..d_eqv13
// when any is not 0.
void equivalentDosesOfRecords(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue,
    shared::AppendedTables& tables, const std::function<bool(const dbf::Table&)>& belongs)
{
    const bool imported = std::any_of(catalogue.cbegin(), catalogue.cend(),
        [](const shared::CatalogueRow& row) { return row.in_o && row.isTable() && row.named(u"pers_ekv"); });
    const QString sentStaff = TransferContents::table(folder, QStringLiteral("person"));
    if (!imported || sentStaff.isEmpty() || !dbf::Table::exists(shared::Catalogue::tableFile(folder.dbf(), u"pers_ekv")))
        return;
    const std::pair<QString, QString> organs[] = {{QStringLiteral("d_eqv11"), QStringLiteral("d_ekv11")},
        {QStringLiteral("d_eqv12"), QStringLiteral("d_ekv12")}, {QStringLiteral("d_eqv13"), QStringLiteral("d_ekv13")}};
    dbf::Table person = dbf::Table::open(sentStaff);
    for (const auto& [own, _] : organs) {
        if (person.fieldIndex(own) < 0)
            return;
    }
    QSet<QString> sent;
    if (const QString sentDoses = TransferContents::table(folder, QStringLiteral("pers_ekv")); !sentDoses.isEmpty()) {
        dbf::Table pers_ekv = dbf::Table::open(sentDoses);
        for (bool more = pers_ekv.first(); more; more = pers_ekv.next())
            sent.insert(memberKey(pers_ekv));
    }
    dbf::Table live;
    for (bool more = person.first(); more; more = person.next()) {
        if (!belongs(person) || sent.contains(memberKey(person)))
            continue;
        QVariantMap row{{QStringLiteral("year"), person.text(u"year")}, {QStringLiteral("cod"), person.text(u"cod")},
            {QStringLiteral("num"), person.text(u"num")}};
        bool any = false;
        for (const auto& [own, kept] : organs) {
            const double dose = person.number(own);
            any = any || dose != 0;
            row.insert(kept, dose);
        }
        if (!any)
            continue;
        if (!live.isOpen())
            live = dbf::Table::open(tables.table(QStringLiteral("pers_ekv")));
        live.append(row);
    }
}

} // namespace

std::optional<PassportTables::Card> PassportTables::firstCard(const kit::ProgramFolder& folder)
{
    const QString path = TransferContents::table(folder, QStringLiteral("common"));
    if (path.isEmpty())
        return std::nullopt;
    try {
        dbf::Table common = dbf::Table::open(path);
        if (!common.first())
            return std::nullopt;
        return Card{PassportKey::of(common), common.text(u"s_name").trimmed()};
    } catch (const dbf::Error& e) {
        if (e.cause() == dbf::Error::Cause::System)
            throw; // not the archive's fault: told with the store's words
        return std::nullopt;
    }
}

std::optional<QList<PassportKey>> PassportTables::registerKeys(const kit::ProgramFolder& folder)
{
    const QString path = TransferContents::table(folder, QStringLiteral("all_org2"));
    if (path.isEmpty())
        return std::nullopt;
    try {
        dbf::Table all_org2 = dbf::Table::open(path);
        QList<PassportKey> keys;
        QSet<QString> seen;
        for (bool more = all_org2.first(); more; more = all_org2.next()) {
            const PassportKey key = PassportKey::of(all_org2);
            if (!key.wellFormed())
                return std::nullopt;
            if (!seen.contains(key.text())) {
                seen.insert(key.text());
                keys.append(key);
            }
        }
        return keys;
    } catch (const dbf::Error& e) {
        if (e.cause() == dbf::Error::Cause::System)
            throw; // not the archive's fault: told with the store's words
        return std::nullopt;
    }
}

QSet<QString> PassportTables::registered(const QString& dbfFolder, const QList<PassportKey>& keys)
{
    QSet<QString> wanted;
    for (const PassportKey& key : keys)
        wanted.insert(key.text());
    QSet<QString> found;
    dbf::Table all_org2 = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"all_org2"));
    for (bool more = all_org2.first(); more; more = all_org2.next()) {
        const QString key = keyText(all_org2);
        if (wanted.contains(key))
            found.insert(key);
    }
    return found;
}

std::optional<Outcome> PassportTables::takeFirstCard(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue,
    const Outcome& foreign, std::optional<Card>& card)
{
    card = firstCard(folder);
    if (!card || !card->key.wellFormed())
        return foreign;
    if (registered(folder.dbf(), {card->key}).contains(card->key.text())) {
        return Outcome::refusal({QStringLiteral("Информация за ") + card->key.year + QStringLiteral(" год уже введена!"),
            QString(), QStringLiteral("Организация: ") + card->shortName, QString(),
            QStringLiteral("Для повторного ввода - удалите текущую информацию")});
    }
    append(folder, catalogue, {card->key.text()}, false);
    return std::nullopt;
}

void PassportTables::append(
    const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue, const QSet<QString>& keys, bool keepArchiveFlag)
{
    // In place under the journal: a failure or a kill cuts every table back.
    shared::AppendedTables tables(folder, u"dbf", QStringLiteral("Прием информации"));
    tables.run([&] {
        const auto belongs = [&](const dbf::Table& row) { return keys.contains(keyText(row)); };
        for (const shared::CatalogueRow& row : catalogue) {
            if (!row.in_o || !row.isTable() || row.named(u"all_org2"))
                continue;
            const QString source = TransferContents::table(folder, row.file_n);
            if (source.isEmpty())
                continue;
            dbf::Table live = dbf::Table::open(tables.table(row.file_n));
            live.appendFrom(source, belongs);
        }
        equivalentDosesOfRecords(folder, catalogue, tables, belongs);

        dbf::Table all_org2 = dbf::Table::open(tables.table(QStringLiteral("all_org2")));
        const qint64 before = all_org2.recordCount();
        QSet<QString> taken;
        const auto firstOfPassport = [&](const dbf::Table& row) {
            const QString key = keyText(row);
            if (!keys.contains(key) || taken.contains(key))
                return false;
            taken.insert(key);
            return true;
        };
        for (const QString& name : {QStringLiteral("all_org2"), QStringLiteral("common")}) {
            const QString source = TransferContents::table(folder, name);
            if (!source.isEmpty() && taken.size() < keys.size())
                all_org2.appendFrom(source, firstOfPassport);
        }
        // Only the rows just added: the journal can take back nothing else.
        if (!keepArchiveFlag) {
            for (qint64 recno = before + 1; recno <= all_org2.recordCount(); ++recno) {
                if (all_org2.goTo(recno))
                    all_org2.setValue(u"arch", false);
            }
        }
        all_org2.close();
    });
}

} // namespace territorial::exchange
