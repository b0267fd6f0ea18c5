#include "shared/file_swap.h"

#include "kit/folder_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace shared {

namespace {

bool moveFile(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return !error;
}

} // namespace

void FileSwap::replace(const QList<Move>& moves, const QString& asideFolder)
{
    struct Done {
        QString live;
        QString aside; // empty when there was no live file
    };
    QList<Done> done;
    auto rollBack = [&] {
        for (auto it = done.crbegin(); it != done.crend(); ++it) {
            QFile::remove(it->live);
            if (!it->aside.isEmpty())
                moveFile(it->aside, it->live);
        }
    };

    for (const Move& move : moves) {
        Done step{move.to, {}};
        if (QFileInfo::exists(move.to) || QFileInfo(move.to).isSymLink()) {
            step.aside = QDir(asideFolder).filePath(QString::number(done.size()));
            if (!moveFile(move.to, step.aside)) {
                rollBack();
                throw kit::FolderError(move.to, QStringLiteral("не удалось заменить"));
            }
        }
        done.append(step);
        if (!moveFile(move.from, move.to)) {
            rollBack();
            throw kit::FolderError(move.to, QStringLiteral("не удалось заменить"));
        }
    }
    for (const Done& step : done) {
        if (!step.aside.isEmpty())
            QFile::remove(step.aside);
    }
}

} // namespace shared
