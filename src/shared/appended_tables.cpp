#include "shared/appended_tables.h"

#include "dbf/file_lookup.h"
#include "kit/folder_error.h"
#include "shared/catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace shared {

void reopenQuietly(const std::function<void()>& reopen)
{
    try {
        reopen();
    } catch (...) {
    }
}

kit::ProgramFolder AppendedTables::folderOf(const QString& dbfDir)
{
    return kit::ProgramFolder(QDir::cleanPath(QDir(dbfDir).absoluteFilePath(QStringLiteral(".."))));
}

AppendedTables::AppendedTables(const kit::ProgramFolder& folder, QStringView liveFolder, QString title)
    : folder_(folder)
    , liveFolder_(folder.path(liveFolder))
    , journal_(folder, std::move(title))
{
    // Another operation's journal is the start's to settle: two would undo each other.
    Journal::refuseWhileFound(folder_);
}

AppendedTables::~AppendedTables()
{
    if (!open_)
        return;
    try {
        undo();
    } catch (...) {
    }
}

QString AppendedTables::table(const QString& name)
{
    const QString table = Catalogue::tableFile(liveFolder_, name);
    if (!QFileInfo(table).isFile())
        throw kit::FolderError(table, QStringLiteral("отсутствует файл"));
    if (journal_.holds(table))
        return table;
    journal_.add(Journal::cutOf(table));
    const QString memo = dbf::memoPathFor(table, u".fpt");
    if (QFileInfo(memo).isFile())
        journal_.add(Journal::cutOf(memo));
    // Undone from now on, even should the journal fail to go in whole.
    open_ = true;
    journal_.write();
    return table;
}

void AppendedTables::commit()
{
    if (!open_)
        return;
    journal_.markDone({});
    open_ = false;
    journal_.finish();
}

void AppendedTables::undo()
{
    if (!open_)
        return;
    open_ = false;
    journal_.undo();
}

void AppendedTables::undo(const std::function<void()>& release, const std::function<void()>& reopen)
{
    release();
    try {
        undo();
    } catch (...) {
        reopenQuietly(reopen);
        throw;
    }
    reopenQuietly(reopen);
}

} // namespace shared
