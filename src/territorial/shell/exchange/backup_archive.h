#pragma once

#include "territorial/shell/exchange/exchange_folder.h"
#include "territorial/shell/exchange/outcome.h"
#include "territorial/shell/exchange/seven_zip.h"

namespace territorial::exchange {

// The backup archive archive/Arch_Co.7z: every table and memo file of `dbf`.
class BackupArchive {
public:
    static QString name() { return QStringLiteral("archive/Arch_Co.7z"); }

    BackupArchive(ExchangeFolder folder, SevenZip archiver);

    // Writes a new backup; the old one is replaced only by a whole new one.
    Outcome create() const;
    // Puts the backup's tables in the place of those of `dbf` once the archive
    // has been tested and found to hold the program's tables with their
    // catalogue; a damaged or foreign backup leaves every table as it was.
    // Index files are removed, to be built at the next start.
    Outcome restore() const;

private:
    ExchangeFolder folder_;
    SevenZip archiver_;
};

} // namespace territorial::exchange
