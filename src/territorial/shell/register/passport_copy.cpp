#include "territorial/shell/register/passport_copy.h"

#include "dbf/table.h"
#include "shared/appended_tables.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/org_register.h"
#include "shared/passport_code.h"
#include "territorial/shell/register/passport_records.h"
#include "territorial/shell/register/passport_rows.h"

#include <QVariantMap>

namespace territorial {

namespace {

void copyRows(const shared::Catalogue& catalogue, const shared::CatalogueRow& entry, const QString& year, const QString& cod,
              const QString& targetYear, const QString& newCode)
{
    dbf::Table t = catalogue.openTable(entry.file_n);
    // The rows are taken before the first copy is appended.
    for (qint64 recno : passportRows(t, year, cod)) {
        t.goTo(recno);
        QVariantMap row = t.record(true);
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key().compare(u"year", Qt::CaseInsensitive) == 0)
                it.value() = targetYear;
            else if (it.key().compare(u"cod", Qt::CaseInsensitive) == 0)
                it.value() = newCode;
        }
        t.append(row, true);
    }
}

void resetCopiedCard(const shared::Catalogue& catalogue, const QString& targetYear, const QString& newCode,
                     const QString& shortName)
{
    dbf::Table common = catalogue.openTable(u"common");
    if (!common.seek(common.makeKey({targetYear, newCode}), dbf::SeekMode::WholeKey))
        return;
    common.setValue(u"arch", false);
    common.setValue(u"s_name", shortName);
    QStringList zeroed{QStringLiteral("pers_a"), QStringLiteral("pers_b"), QStringLiteral("col_a"),
                       QStringLiteral("col_b")};
    for (int band = 1; band <= 7; ++band) {
        zeroed << QStringLiteral("prs_a%1").arg(band) << QStringLiteral("prs_b%1").arg(band);
    }
    for (const QString& field : zeroed)
        common.setValue(field, 0);
}

} // namespace

CopyResult copyPassport(OrgRegister& reg, const QString& targetYear, const QString& shortName,
                        const QString& installation, const QDate& idate)
{
    dbf::Table& all = reg.table();
    const qint64 sourceRow = all.recno();
    const QString year = all.trimmedText(u"year");
    const QString cod = all.trimmedText(u"cod");
    const QString sourceName = all.trimmedText(u"s_name");
    const QString type = shared::passportTypeLetter(cod);
    const shared::Catalogue catalogue = catalogueOf(reg.dbfDir());

    CopyResult result;
    // The stored name is compared whole: "Больница" must not find "Больница №2".
    if (reg.holdsName(targetYear, sourceName)) {
        all.goTo(sourceRow);
        result.outcome = CopyOutcome::AlreadyExists;
        return result;
    }

    std::optional<QString> newCode;
    {
        dbf::Table common = catalogue.openTable(u"common");
        newCode = shared::nextPassportCode(common, targetYear, type, installation);
    }
    if (!newCode) {
        all.goTo(sourceRow);
        result.outcome = CopyOutcome::SerialsExhausted;
        return result;
    }

    // The whole copy or nothing, across a failure or a kill: every table it writes is only appended to.
    shared::AppendedTables tables(shared::AppendedTables::folderOf(reg.dbfDir()), u"dbf",
                                  QStringLiteral("Копирование паспорта организации"));
    tables.table(QStringLiteral("all_org2"));
    tables.table(QStringLiteral("common"));
    for (const shared::CatalogueRow& entry : catalogue.rows()) {
        if (entry.copy_o && entry.isTable())
            tables.table(entry.file_n);
    }
    try {
        all.append(registerRow(targetYear, *newCode, shortName, idate));
        for (const shared::CatalogueRow& entry : catalogue.rows()) {
            // The register row is written above, and the register holds its table open.
            if (entry.copy_o && !entry.named(u"all_org2"))
                copyRows(catalogue, entry, year, cod, targetYear, *newCode);
        }
        resetCopiedCard(catalogue, targetYear, *newCode, shortName);
        tables.commit();
    } catch (...) {
        tables.undo([&] { reg.release(); }, [&] { reg.reopen(sourceRow); });
        throw;
    }

    result.outcome = CopyOutcome::Copied;
    result.code = *newCode;
    return result;
}

} // namespace territorial
