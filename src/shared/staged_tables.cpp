#include "shared/staged_tables.h"

#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/folder_error.h"
#include "shared/appended_tables.h"
#include "shared/catalogue.h"
#include "shared/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace shared {

namespace {

// The memo file beside a table, in the case it has on disk; empty when there is none.
QString memoOf(const QString& table)
{
    const QString memo = dbf::memoPathFor(table, u".fpt");
    return QFileInfo(memo).isFile() ? memo : QString();
}

} // namespace

StagedTables::StagedTables(const kit::ProgramFolder& folder, QStringView liveFolder, QStringView stageFolder)
    : folder_(folder)
    , liveFolder_(folder.path(liveFolder))
    , stageFolder_(folder.path(stageFolder))
{
    QDir(stageFolder_).removeRecursively();
    std::error_code error;
    std::filesystem::create_directories(stageFolder_.toStdU16String(), error);
    if (error)
        throw kit::FolderError(stageFolder_, QStringLiteral("не удалось создать папку: ") + QString::fromStdString(error.message()));
}

StagedTables::~StagedTables()
{
    QDir(stageFolder_).removeRecursively();
}

QString StagedTables::stage(const QString& name)
{
    for (const Staged& staged : staged_) {
        if (staged.name.compare(name, Qt::CaseInsensitive) == 0)
            return staged.copyDbf;
    }
    Staged staged;
    staged.name = name;
    staged.liveDbf = Catalogue::tableFile(liveFolder_, name);
    if (!QFileInfo(staged.liveDbf).isFile())
        throw kit::FolderError(staged.liveDbf, QStringLiteral("отсутствует файл"));
    staged.liveMemo = memoOf(staged.liveDbf);
    staged.copyDbf = QDir(stageFolder_).filePath(QFileInfo(staged.liveDbf).fileName());
    folder_.copyFile(staged.liveDbf, staged.copyDbf);
    if (!staged.liveMemo.isEmpty()) {
        staged.copyMemo = QDir(stageFolder_).filePath(QFileInfo(staged.liveMemo).fileName());
        folder_.copyFile(staged.liveMemo, staged.copyMemo);
    }
    staged_.append(staged);
    return staged.copyDbf;
}

void StagedTables::commit(const QString& title)
{
    QList<FileSwap::Move> moves;
    for (const Staged& staged : staged_) {
        moves.append({staged.copyDbf, staged.liveDbf});
        const QString copyMemo = memoOf(staged.copyDbf);
        if (!copyMemo.isEmpty()) {
            const QString liveMemo = staged.liveMemo.isEmpty()
                ? QDir(liveFolder_).filePath(QFileInfo(staged.liveDbf).completeBaseName() + QStringLiteral(".fpt"))
                : staged.liveMemo;
            moves.append({copyMemo, liveMemo});
        }
    }
    FileSwap::replace(folder_, moves, title);

    replaced_.clear();
    for (const FileSwap::Move& move : moves)
        replaced_.append(move.to);
    for (const Staged& staged : staged_)
        QFile::remove(Catalogue::indexFile(liveFolder_, staged.name));
    staged_.clear();
}

void StagedTables::deleteRows(const QString& name, const QList<qint64>& recnos)
{
    if (recnos.isEmpty())
        return;
    dbf::Table copy = dbf::Table::open(stage(name));
    for (qint64 recno : recnos) {
        copy.goTo(recno);
        copy.deleteRow();
    }
    copy.pack();
}

void StagedTables::commit(const QString& title, const std::function<void()>& release, const std::function<void()>& reopen)
{
    release();
    try {
        commit(title);
    } catch (...) {
        reopenQuietly(reopen);
        throw;
    }
    reopenQuietly(reopen);
}

} // namespace shared
