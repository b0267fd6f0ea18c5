#pragma once

#include "kit/archive_entry.h"

#include <QStringList>

namespace kit {

// Whether a new archive is read back and tested before it replaces the old one.
enum class PackCheck { None, Test };

// What an outside archiver does for the programs. Every operation either
// succeeds or throws ArchiveError; SafeUnpack builds on list/test/extract.
class ArchiveTool {
public:
    virtual ~ArchiveTool();

    // Packs `entries` (paths relative to `workingFolder`) under those names into
    // a new archive: it is written beside `archive` (and tested when asked), and
    // only then renamed over a file of that name, which a failure leaves as it was.
    virtual void pack(const QString& archive, const QString& workingFolder, const QStringList& entries,
                      PackCheck check = PackCheck::None) const = 0;
    // Extracts the entries named (as listed; none: every entry) into `into`,
    // over files already there.
    virtual void extract(const QString& archive, const QString& into, const QStringList& entries = {}) const = 0;
    virtual ArchiveListing list(const QString& archive) const = 0;
    // Reads every entry and checks its checksum.
    virtual void test(const QString& archive) const = 0;
};

} // namespace kit
