#pragma once

#include "kit/program_folder.h"
#include "shared/journal.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace shared {

// Appends rows to the live tables of a folder all at once or not at all, in
// place: before a table is first written its length and header, and its memo
// file's, go into the program folder's journal, so that an undo (here, or at
// the next start after a kill) cuts them back. It costs what is appended, not
// what the tables hold. Only appends may be written: a row or memo that
// existed must not change. Index files are left to the store, which rebuilds
// any whose table changed since it was saved.
// Opens again the tables a caller let go of for a swap or a cut: a failure there
// must not hide what the operation came to (the tables stay closed, and their
// next use says so).
void reopenQuietly(const std::function<void()>& reopen);

class AppendedTables {
public:
    // The program folder whose "dbf" folder is `dbfDir`, for callers that hold only that.
    static kit::ProgramFolder folderOf(const QString& dbfDir);

    // `liveFolder` is a program path ("dbf"); `title` names the operation to the
    // user should the start have to finish it.
    AppendedTables(const kit::ProgramFolder& folder, QStringView liveFolder, QString title);
    // Not committed: undone; a failed undo leaves the journal to the start.
    ~AppendedTables();
    AppendedTables(const AppendedTables&) = delete;
    AppendedTables& operator=(const AppendedTables&) = delete;

    // The live table `name` (no extension), in the journal from now on.
    QString table(const QString& name);
    // Every table and the folder synced, then the journal says done and goes.
    void commit();
    // Cuts every table back; throws kit::FolderError (the journal stays) when one does not go back.
    void undo();
    // The same for tables the caller holds open: `release` closes them before
    // the cut (an open table must not save an index for the file cut under it),
    // `reopen` opens them again as the files are, also when the undo fails.
    void undo(const std::function<void()>& release, const std::function<void()>& reopen);

    // Runs `write` and commits; when either throws, undoes and throws on: the undo's
    // failure when it fails, else the error of `write`.
    template <typename Write>
    void run(Write&& write)
    {
        try {
            write();
            commit();
        } catch (...) {
            undo();
            throw;
        }
    }

private:
    kit::ProgramFolder folder_;
    QString liveFolder_;
    Journal journal_;
    bool open_ = false; // a journal is on the disk and not settled
};

} // namespace shared
