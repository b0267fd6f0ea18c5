#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"
#include "territorial/shell/exchange/passport_key.h"

namespace dbf {
class Table;
}

namespace territorial::exchange {

// Writes the transfer archives: one passport, or every passport of a year, with
// the register's rows, the identity record and the installation record.
class TransferWriter {
public:
    TransferWriter(kit::ProgramFolder folder, kit::Archiver archiver);

    // The passport's archive archive/p<yy><type><last four>.7z. `all_org2` is the
    // register's open table; its cursor is left where it stood.
    shared::Outcome writePassport(const PassportKey& key, dbf::Table& all_org2) const;
    // Every passport of the year, whatever the register shows: archive/pc_<year>.7z.
    shared::Outcome writeYear(const QString& year, dbf::Table& all_org2) const;

private:
    // Fills tmp and packs it; returns the archive's path relative to the program folder.
    QString write(const std::function<bool(const dbf::Table&)>& belongs, dbf::Table& all_org2, QStringView inf1,
        const QString& archiveName) const;

    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
};

} // namespace territorial::exchange
