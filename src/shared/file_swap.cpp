#include "shared/file_swap.h"

#include "kit/file_faults.h"
#include "kit/folder_error.h"
#include "shared/journal.h"

#include <QDateTime>

#include <algorithm>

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
        throw kit::FolderError(failed, QStringLiteral("не удалось заменить, и %1: они сохранены в %2").arg(kNotPutBack, kept));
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

void FileSwap::replace(const kit::ProgramFolder& folder, const QList<Move>& moves, const QString& title)
{
    Journal::refuseWhileFound(folder);
    const QString base = folder.root() + QStringLiteral("/originals/") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);

    Journal journal(folder, title);
    QList<Journal::Move> entries;
    for (const Move& move : moves) {
        entries.append({move.from, move.to, QDir(aside).filePath(QString::number(entries.size())),
            QFileInfo::exists(move.to) || QFileInfo(move.to).isSymLink()});
        journal.add(entries.back());
    }
    try {
        journal.write();
        if (!QDir().mkpath(aside))
            throw kit::FolderError(aside, QStringLiteral("не удалось создать папку"));
        for (const Journal::Move& entry : entries) {
            if (entry.existed && !moveFile(entry.to, entry.aside))
                throw kit::FolderError(entry.to, QStringLiteral("не удалось заменить"));
            if (!moveFile(entry.from, entry.to))
                throw kit::FolderError(entry.to, QStringLiteral("не удалось заменить"));
        }
        journal.markDone({});
    } catch (const kit::FolderError& e) {
        try {
            journal.undo();
        } catch (const kit::FolderError& undo) {
            const bool setAside = std::ranges::any_of(entries, [](const Journal::Move& m) { return QFileInfo::exists(m.aside); });
            if (!setAside)
                throw kit::FolderError(e.file(), e.message() + QStringLiteral("; ") + undo.message());
            throw kit::FolderError(e.file(),
                QStringLiteral("не удалось заменить, и %1: они сохранены в %2; "
                               "программа вернет их при следующем запуске (%3)")
                    .arg(kNotPutBack, aside, undo.message()));
        }
        throw;
    }
    journal.finish();
}

} // namespace shared
