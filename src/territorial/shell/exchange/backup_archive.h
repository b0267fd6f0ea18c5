#pragma once

#include "shared/backup.h"

namespace territorial::exchange {

// ZOL-C's backup archive archive/Arch_Co.7z: every table and memo file of `dbf`.
class BackupArchive {
public:
    static QString name() { return QStringLiteral("archive/Arch_Co.7z"); }

    BackupArchive(const kit::ProgramFolder& folder, const kit::Archiver& archiver);

    // Writes a new backup; the old one is replaced only by a whole new one and
    // kept as archive/Arch_Co.old.7z. Refused while the start check has failed.
    shared::Outcome create(bool startCheckFailed = false) const { return backup_.create(startCheckFailed); }
    // Puts the backup's tables in the place of those of `dbf` (shared::Backup::restore).
    shared::Outcome restore() const { return backup_.restore(); }

private:
    shared::Backup backup_;
};

} // namespace territorial::exchange
