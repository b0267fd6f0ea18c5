#pragma once

#include <QList>
#include <QString>

namespace shared {

// Puts new files in the place of live ones as one step: each live file is moved
// aside, the new one moved in; when any move fails every live file goes back.
class FileSwap {
public:
    struct Move {
        QString from; // the new file
        QString to;   // the live file it replaces (need not exist)
    };

    // `asideFolder` must exist on the same disk; throws kit::FolderError after
    // putting everything back. When a live file cannot be put back, the folder
    // of originals is moved to `keepFolder` (a folder that nothing empties, on
    // the same disk; empty: it stays where it is) and the error says where.
    static void replace(const QList<Move>& moves, const QString& asideFolder, const QString& keepFolder = {});
};

} // namespace shared
