#include "dbf/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace dbf {

QString findFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty() || info.path() == path)
        return path;
    // The folders on the way may differ in case too (DBF/serv.dbf for dbf/SERV.DBF).
    const QString parent = QFileInfo::exists(info.path()) ? info.path() : findFile(info.path());
    const QDir dir(parent);
    if (!dir.exists())
        return path;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return parent == info.path() ? path : dir.filePath(name);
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
