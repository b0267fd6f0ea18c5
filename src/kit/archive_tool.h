#pragma once

#include "kit/archive_entry.h"

#include <QStringList>

namespace kit {

// What an outside archiver does for the programs. Every operation either
// succeeds or throws ArchiveError; safeUnpack() builds on list/test/extract.
class ArchiveTool {
public:
    virtual ~ArchiveTool();

    // Packs `entries` (paths relative to `workingFolder`) under those names.
    virtual void pack(const QString& archive, const QString& workingFolder, const QStringList& entries) const = 0;
    // Extracts everything into `into`, over files already there.
    virtual void extract(const QString& archive, const QString& into) const = 0;
    virtual ArchiveListing list(const QString& archive) const = 0;
    // Reads every entry and checks its checksum.
    virtual void test(const QString& archive) const = 0;
};

} // namespace kit
