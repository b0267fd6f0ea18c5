#pragma once

#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"

namespace shared {

// How a program keeps its backups.
struct BackupOptions {
    bool keepPrevious = true; // the replaced backup stays as the one older copy
};

// The backup of a program's tables: every table and memo file of `dbf` in one
// archive, and its restore. Each program gives its archive, its catalogue and
// its texts.
class Backup {
public:
    struct Texts {
        QString notCreated;   // heads a failed backup
        QStringList created;  // the backup is written
        QString notPossible;  // heads every restore that is refused or fails
        QString missing;      // there is no backup
        QString damaged;      // the backup fails its test or a table of it does not open
        QString foreign;      // the backup does not hold the catalogue and its tables
        QString unchanged;    // closes the refusal of a damaged or foreign backup
        QStringList restored; // the restore's closing message
        QString unchecked;    // a backup refused because the start check failed
        QString gap = {};     // the line between the parts of a refusal
    };

    // `archive` is a program path ("archive/Arch_Co.7z"); `catalogue` the name
    // of the catalogue table the backup must hold with every table it lists.
    Backup(kit::ProgramFolder folder, kit::Archiver archiver, QString archive, QString catalogue, Texts texts,
        BackupOptions options = {});

    // Writes a new backup, tested before it replaces the old one, which is kept
    // as the one older copy (previousArchive()) when the program asks for it. Refused while the start check
    // has failed: the damaged tables must not push the good backup out.
    Outcome create(bool startCheckFailed = false) const;
    // "archive/Arch_Co.old.7z" beside "archive/Arch_Co.7z".
    QString previousArchive() const;
    // Stages the backup's tables in `tmp` and puts them in the place of those
    // of `dbf` all together, once the archive has been tested and found to hold
    // the catalogue and its tables, each readable; a damaged or foreign backup
    // leaves every table as it was. Index files are removed, to be built at the
    // next start.
    Outcome restore() const;

private:
    // Unpacks the archive's tables into `tmp`, leaving their names in `taken`;
    // the refusal when it is damaged or foreign.
    std::optional<Outcome> stage(const QString& archive, QStringList& taken) const;
    // The refusal of a restore by its reason, with what the archiver said.
    Outcome refusal(const QString& line, const QString& detail = {}) const;

    kit::ProgramFolder folder_;
    kit::Archiver archiver_;
    QString archive_;
    QString catalogue_;
    Texts texts_;
    BackupOptions options_;
};

} // namespace shared
