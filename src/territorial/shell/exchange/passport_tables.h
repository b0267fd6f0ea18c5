#pragma once

#include "kit/program_folder.h"
#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/passport_key.h"

#include <QSet>

#include <optional>

namespace territorial::exchange {

// The passports of an archive unpacked into `tmp`, and their way into `dbf`.
class PassportTables {
public:
    struct Card {
        PassportKey key;
        QString shortName;
    };

    // The first row of the archive's card table; none when it is missing,
    // unreadable or empty.
    static std::optional<Card> firstCard(const kit::ProgramFolder& folder);
    // The passports of the archive's register table, each once; none when the
    // table is missing or unreadable or holds a key of another form.
    static std::optional<QList<PassportKey>> registerKeys(const kit::ProgramFolder& folder);
    // Which of the keys the register of `dbfFolder` already holds (year + cod texts).
    static QSet<QString> registered(const QString& dbfFolder, const QList<PassportKey>& keys);

    // Takes the passport of the archive's first card whole (see append): none
    // when it was taken; `foreign` when the card is missing, empty or of another
    // key form; the refusal of a passport the register already holds. `card`
    // gets the card once it is read.
    static std::optional<shared::Outcome> takeFirstCard(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue,
        const shared::Outcome& foreign, std::optional<Card>& card);

    // Appends, by field name, the archive's rows of the passports `keys` (year +
    // cod texts) to every catalogue table flagged for import, and one register
    // row per passport, taken from the archive's register or else from its card.
    // The register rows are not archived unless `keepArchiveFlag`. All tables
    // change together or none does; throws dbf::Error or kit::FolderError.
    static void append(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue, const QSet<QString>& keys,
        bool keepArchiveFlag);
};

} // namespace territorial::exchange
