#include "shared/file_swap.h"

#include "kit/file_faults.h"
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
    return kit::FileFaults::rename(from, to);
}

} // namespace

void FileSwap::replace(const QList<Move>& moves, const QString& asideFolder, const QString& keepFolder)
{
    struct Done {
        QString live;
        QString aside; // empty when there was no live file
    };
    QList<Done> done;
    // Puts every live file back; when one does not go back, the originals are
    // never deleted but moved together where nothing empties them, and the
    // message says where.
    auto rollBack = [&](const QString& failed) {
        bool back = true;
        for (auto it = done.crbegin(); it != done.crend(); ++it) {
            if (it->aside.isEmpty()) {
                QFile::remove(it->live);
                continue;
            }
            const QString put = it->live + QStringLiteral(".new");
            QFile::remove(put);
            // The new file goes out of the way only by a rename, so the live name is never empty twice.
            if (QFileInfo::exists(it->live) && !moveFile(it->live, put))
                back = false;
            else if (!moveFile(it->aside, it->live))
                back = false;
            QFile::remove(put);
        }
        if (back)
            throw kit::FolderError(failed, QStringLiteral("не удалось заменить"));
        QString kept = keepFolder.isEmpty() ? asideFolder : keepFolder;
        if (kept != asideFolder) {
            QDir().mkpath(QFileInfo(kept).path());
            for (int n = 2; QFileInfo::exists(kept); ++n)
                kept = keepFolder + u'.' + QString::number(n);
            if (!moveFile(asideFolder, kept))
                kept = asideFolder;
        }
        throw kit::FolderError(failed, QStringLiteral("не удалось заменить, и прежние файлы не вернулись на место: они сохранены в %1").arg(kept));
    };

    for (const Move& move : moves) {
        Done step{move.to, {}};
        if (QFileInfo::exists(move.to) || QFileInfo(move.to).isSymLink()) {
            step.aside = QDir(asideFolder).filePath(QString::number(done.size()));
            if (!moveFile(move.to, step.aside))
                rollBack(move.to);
        }
        done.append(step);
        if (!moveFile(move.from, move.to))
            rollBack(move.to);
    }
    for (const Done& step : done) {
        if (!step.aside.isEmpty())
            QFile::remove(step.aside);
    }
}

} // namespace shared
