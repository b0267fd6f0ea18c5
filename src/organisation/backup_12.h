#pragma once

#include "shared/backup.h"

namespace organisation {

// QX-12's backup archive archive/Arch_12.7z: every table of `dbf` with its
// memo file, no index or template file; one backup at a time.
class Backup12 {
public:
    static QString name() { return QStringLiteral("archive/Arch_12.7z"); }

    Backup12(const kit::ProgramFolder& folder, const kit::Archiver& archiver);

    // Writes a new backup; the old one is replaced only by a whole, tested one.
    shared::Outcome create() const { return backup_.create(); }
    // Puts the backup's tables in the place of those of `dbf` (shared::Backup::restore).
    shared::Outcome restore() const { return backup_.restore(); }

private:
    shared::Backup backup_;
};

} // namespace organisation
