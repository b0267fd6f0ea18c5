#include "territorial/shell/exchange/exchange_folder.h"

#include "kit/archive_error.h"

#include <QDir>
#include <QFileInfo>

namespace territorial::exchange {

ExchangeFolder::ExchangeFolder(QString root)
    : root_(QDir::cleanPath(std::move(root)))
{
}

QString ExchangeFolder::dbf() const { return fileIn(root_, QStringLiteral("dbf")); }
QString ExchangeFolder::tmp() const { return fileIn(root_, QStringLiteral("tmp")); }
QString ExchangeFolder::archive() const { return fileIn(root_, QStringLiteral("archive")); }

QString ExchangeFolder::fileIn(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

bool ExchangeFolder::existsIn(const QString& folder, const QString& name)
{
    const QFileInfo info(fileIn(folder, name));
    return info.exists() && info.isFile();
}

QString ExchangeFolder::memoOf(const QString& tablePath)
{
    const QFileInfo info(tablePath);
    const QString memo = info.completeBaseName() + QStringLiteral(".fpt");
    const QString path = fileIn(info.path(), memo);
    return QFileInfo(path).isFile() ? path : QString();
}

QStringList ExchangeFolder::filesWithExtension(const QString& folder, const QStringList& extensions)
{
    QStringList found;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        for (const QString& extension : extensions) {
            if (entry.suffix().compare(extension, Qt::CaseInsensitive) == 0) {
                found.append(entry.filePath());
                break;
            }
        }
    }
    return found;
}

void ExchangeFolder::copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw kit::ArchiveError(from, QStringLiteral("не удалось скопировать"));
}

void ExchangeFolder::clearTmp() const
{
    QDir dir(tmp());
    if (!dir.exists()) {
        if (!QDir(root_).mkpath(QFileInfo(dir.path()).fileName()))
            throw kit::ArchiveError(dir.path(), QStringLiteral("не удалось создать папку"));
        return;
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        bool removed = false;
        if (entry.isDir() && !entry.isSymLink())
            removed = QDir(entry.filePath()).removeRecursively();
        else
            removed = QFile::remove(entry.filePath());
        if (!removed)
            throw kit::ArchiveError(entry.filePath(), QStringLiteral("не удалось удалить"));
    }
}

void ExchangeFolder::clearTmpQuietly() const noexcept
{
    try {
        clearTmp();
    } catch (...) {
    }
}

void ExchangeFolder::ensureArchive() const
{
    if (!QFileInfo(archive()).isDir() && !QDir(root_).mkpath(QFileInfo(archive()).fileName()))
        throw kit::ArchiveError(archive(), QStringLiteral("не удалось создать папку"));
}

QString ExchangeFolder::relative(const QString& path) const
{
    return QDir(root_).relativeFilePath(path);
}

} // namespace territorial::exchange
