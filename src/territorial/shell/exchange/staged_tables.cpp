#include "territorial/shell/exchange/staged_tables.h"

#include "kit/archive_error.h"
#include "territorial/shell/exchange/exchange_folder.h"
#include "territorial/shell/exchange/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace territorial::exchange {

StagedTables::StagedTables(QString liveFolder, QString stageFolder)
    : liveFolder_(std::move(liveFolder))
    , stageFolder_(std::move(stageFolder))
{
    QDir(stageFolder_).removeRecursively();
    if (!QDir().mkpath(stageFolder_ + QStringLiteral("/old")))
        throw kit::ArchiveError(stageFolder_, QStringLiteral("не удалось создать папку"));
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
    staged.liveDbf = ExchangeFolder::fileIn(liveFolder_, name + QStringLiteral(".dbf"));
    if (!QFileInfo(staged.liveDbf).isFile())
        throw kit::ArchiveError(staged.liveDbf, QStringLiteral("отсутствует файл"));
    staged.liveMemo = ExchangeFolder::memoOf(staged.liveDbf);
    staged.copyDbf = QDir(stageFolder_).filePath(QFileInfo(staged.liveDbf).fileName());
    ExchangeFolder::copyFile(staged.liveDbf, staged.copyDbf);
    if (!staged.liveMemo.isEmpty()) {
        staged.copyMemo = QDir(stageFolder_).filePath(QFileInfo(staged.liveMemo).fileName());
        ExchangeFolder::copyFile(staged.liveMemo, staged.copyMemo);
    }
    staged_.append(staged);
    return staged.copyDbf;
}

void StagedTables::commit()
{
    QList<FileSwap::Move> moves;
    for (const Staged& staged : staged_) {
        moves.append({staged.copyDbf, staged.liveDbf});
        const QString copyMemo = ExchangeFolder::memoOf(staged.copyDbf);
        if (!copyMemo.isEmpty()) {
            const QString liveMemo = staged.liveMemo.isEmpty()
                ? QDir(liveFolder_).filePath(QFileInfo(staged.liveDbf).completeBaseName() + QStringLiteral(".fpt"))
                : staged.liveMemo;
            moves.append({copyMemo, liveMemo});
        }
    }
    FileSwap::replace(moves, stageFolder_ + QStringLiteral("/old"));

    replaced_.clear();
    for (const FileSwap::Move& move : moves)
        replaced_.append(move.to);
    for (const Staged& staged : staged_)
        QFile::remove(ExchangeFolder::fileIn(liveFolder_, staged.name + QStringLiteral(".idx")));
    staged_.clear();
}

} // namespace territorial::exchange
