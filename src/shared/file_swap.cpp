#include "shared/file_swap.h"

#include "kit/file_faults.h"
#include "kit/folder_error.h"
#include "shared/journal.h"

#include <QDateTime>

#include <algorithm>

#include <QDir>
#include <QFileInfo>

namespace shared {

namespace {

bool moveFile(const QString& from, const QString& to)
{
    return kit::FileFaults::rename(from, to);
}

} // namespace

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
