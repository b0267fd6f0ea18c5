#include "dbf/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace dbf {

QString findFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.dir();
    const QString name = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return path;
}

QString memoPathFor(const QString& tablePath, QStringView memoSuffix)
{
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    QString base = tablePath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    const QString memo = upper ? memoSuffix.toString().toUpper() : memoSuffix.toString().toLower();
    return findFile(base + memo);
}

} // namespace dbf
