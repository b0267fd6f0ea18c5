#pragma once

#include "kit/program_folder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace shared {

// Writes to the tables of a folder all at once or not at all: each table is
// copied (with its memo file) into a staging folder, written there, and the
// copies replace the live files only when every write has succeeded. The
// staging folder lies in the program folder beside the tables' folder, on the
// same disk, so the replacement is a set of renames under the program folder's
// journal (FileSwap), undone when one of them fails or at the next start after
// a kill. An append to tables in place costs less: AppendedTables.
class StagedTables {
public:
    // The folders are program paths ("dbf", "tmp/stage"); `stageFolder` is
    // created empty and removed with the object.
    StagedTables(const kit::ProgramFolder& folder, QStringView liveFolder, QStringView stageFolder);
    ~StagedTables();
    StagedTables(const StagedTables&) = delete;
    StagedTables& operator=(const StagedTables&) = delete;

    // The working copy of the live table `name` (no extension), made on first use.
    QString stage(const QString& name);
    // Moves every copy over its live file; on failure puts every live file back
    // and throws kit::FolderError (naming where the originals are kept when one
    // does not go back). The live index files of the tables written are
    // removed, so that they are built again from the new rows. `title` names
    // the operation to the user should the start have to finish or undo it.
    void commit(const QString& title = QStringLiteral("Замена таблиц"));
    // Marks deleted the rows `recnos` (the live table's record numbers) of the
    // working copy of `name` and packs it; nothing when there are none.
    void deleteRows(const QString& name, const QList<qint64>& recnos);
    // commit() for tables the caller holds open: `release` closes them before the
    // swap, `reopen` opens them again as the files are, also when it fails.
    void commit(const QString& title, const std::function<void()>& release, const std::function<void()>& reopen);
    // Live folder names of the files replaced or added by the last commit.
    const QStringList& replaced() const { return replaced_; }

private:
    struct Staged {
        QString name;     // as asked for
        QString liveDbf;  // live table file
        QString liveMemo; // live memo file, empty when there is none
        QString copyDbf;
        QString copyMemo;
    };

    kit::ProgramFolder folder_;
    QString liveFolder_;
    QString stageFolder_;
    QList<Staged> staged_;
    QStringList replaced_;
};

} // namespace shared
