#pragma once

#include "kit/program_folder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace shared {

// The journal of an operation that changes several files of the program folder:
// written whole and synced before the first change, it says how to undo every
// change made so far, until "done" is written once every change is on the disk.
// A journal found at the start is completed (it says done) or undone (it does
// not) before anything opens a table: a kill at any moment leaves the files as
// they were or wholly as after. Two kinds of entry:
// - a cut: a file only appended to; the undo cuts it back to its length and
//   writes back its header and its last bytes (the end mark a new row covers);
// - a move: a live file set aside and a new one moved into its place; the undo
//   moves the new file back out and the set-aside one back in.
class Journal {
public:
    struct Cut {
        QString file; // absolute
        qint64 length = 0;
        QByteArray head;
        qint64 tailAt = 0;
        QByteArray tail;
    };
    struct Move {
        QString from;  // the new file
        QString to;    // the live file
        QString aside; // where the live file is set aside
        bool existed = false;
    };

    // What the start did with a journal it found.
    struct Settled {
        enum class Kind { None, Completed, Undone, Failed };
        Kind kind = Kind::None;
        QStringList lines; // for the user; empty when there was no journal
    };

    // `title` names the operation to the user ("Прием информации").
    Journal(kit::ProgramFolder folder, QString title);

    static QString fileOf(const kit::ProgramFolder& folder);
    static bool foundIn(const kit::ProgramFolder& folder);
    // Throws kit::FolderError while a journal stands: another operation's
    // journal is the start's to settle, and a write meanwhile would be cut
    // away or undone by it.
    static void refuseWhileFound(const kit::ProgramFolder& folder);
    // The lines that tell the user why, for a refusal.
    static QStringList standingLines(const kit::ProgramFolder& folder);

    // The cut entry of a file as it is now.
    static Cut cutOf(const QString& file);
    void add(const Cut& cut) { cuts_.append(cut); }
    void add(const Move& move) { moves_.append(move); }
    bool holds(const QString& file) const;
    // Writes the journal as it stands, whole and synced, in place of the last.
    void write() const;
    // Syncs `files` and their folders, then puts the journal with "done" in
    // place of the last. Throws kit::FolderError when it is not in place: the
    // journal then still says not done, and the caller undoes. Once it is in
    // place the operation is done, even should the folder's sync fail.
    void markDone(const QStringList& files) const;
    // After done: the set-aside files are dropped and the journal goes. A file
    // that cannot be removed stays to be dropped at the next start.
    void finish() const;
    // Undoes every entry, in reverse order, and removes the journal; throws
    // kit::FolderError naming what did not go back and where the originals are
    // (the journal then stays, for the next start).
    void undo() const;

    // The start's handling of a journal left in the folder.
    static Settled settle(const kit::ProgramFolder& folder);

private:
    enum class Put { Failed, InPlace, Synced };
    QByteArray bytes(bool done) const;
    // Puts `bytes` in the journal's place, whole or not at all.
    Put put(const QByteArray& bytes, QString& why) const;
    static Journal read(const kit::ProgramFolder& folder, bool& done);

    kit::ProgramFolder folder_;
    QString title_;
    QList<Cut> cuts_;
    QList<Move> moves_;
};

} // namespace shared
