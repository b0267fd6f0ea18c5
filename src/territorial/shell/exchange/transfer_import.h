#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/passport_key.h"
#include "territorial/shell/exchange/transfer_contents.h"

#include <optional>

namespace territorial::exchange {

// Takes transfer archives into the database: all of an archive's passport or
// nothing. Every refusal and failure leaves `dbf` as it was and `tmp` empty.
class TransferImport {
public:
    struct Result {
        shared::Outcome outcome;
        PassportKey key;  // the passport tested, once known
        QString shortName; // its short name, blanks cut
    };

    // How a program type code of an archive is taken.
    struct ProgramType {
        QString code;    // prg_n begins with it
        QString display; // the name the messages show
        bool accepted = false;
    };
    static const QList<ProgramType>& programTypes();
    // The first row whose code begins prg_n; none for an unknown program.
    static const ProgramType* programType(const QString& prg_n);

    // The archive's first card tested and its passport taken in (PassportTables::
    // takeFirstCard), its key and short name given to `result` once read.
    static std::optional<shared::Outcome> takeCard(const kit::ProgramFolder& folder, const QList<shared::CatalogueRow>& catalogue,
        const shared::Outcome& foreign, Result& result);

    TransferImport(kit::ProgramFolder folder, kit::Archiver archiver);

    // The archive of one organisation-year.
    Result importPassport(const QString& archiveFile) const;
    // The year archive of a territorial program: its passports that the register
    // does not hold yet.
    shared::Outcome importYear(const QString& archiveFile) const;

private:
    // Unpacks the archive into tmp and reads its identity record; the refusal
    // when it is damaged, foreign or has none.
    std::optional<shared::Outcome> unpack(const QString& archiveFile, const QList<shared::CatalogueRow>& catalogue, Identity& identity) const;

    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
};

} // namespace territorial::exchange
