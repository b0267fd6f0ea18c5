#pragma once

#include "kit/program_folder.h"

#include <QList>
#include <QString>

namespace shared {

// Puts new files in the place of live ones as one step: each live file is moved
// aside, the new one moved in; when any move fails every live file goes back.
class FileSwap {
public:
    // In the message of a replacement whose undo failed too: the tables are not as they were.
    static inline const QString kNotPutBack = QStringLiteral("прежние файлы не вернулись на место");

    struct Move {
        QString from; // the new file
        QString to;   // the live file it replaces (need not exist)
    };

    // Under the program folder's journal (Journal): the live files are
    // set aside in "originals/<time>" of the program folder, which nothing
    // empties, and a kill at any moment leaves what the next start completes or
    // undoes. On failure everything is put back and kit::FolderError thrown;
    // when a live file does not go back the originals stay set aside, the
    // journal stays for the next start, and the error says where they are.
    // `title` names the operation to the user ("Восстановление из резервной копии").
    static void replace(const kit::ProgramFolder& folder, const QList<Move>& moves, const QString& title);
};

} // namespace shared
