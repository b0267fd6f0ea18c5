#pragma once

#include <QList>
#include <QString>

namespace kit {

// One entry of an archive's listing, as the archiver reports it.
struct ArchiveEntry {
    QString path;       // as stored: "tmp\common.dbf", "tmp/common.dbf", "../x"
    QString attributes; // e.g. "A -rw-r--r--", "D drwxr-xr-x", "A lrwxrwxrwx"
    bool folder = false;
    qint64 size = 0;

    // A symbolic link, device, pipe or socket: anything but a file or a folder.
    bool special() const;
};

using ArchiveListing = QList<ArchiveEntry>;

} // namespace kit
