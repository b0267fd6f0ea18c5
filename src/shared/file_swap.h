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
    // putting everything back.
    static void replace(const QList<Move>& moves, const QString& asideFolder);
};

} // namespace shared
