#include "dbf/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace dbf {

namespace {

// The entry of `dir` named `name` whatever its case, the exact name first; an
// empty string when there is none.
QString entryIn(const QString& dir, QStringView name)
{
    const QString exact = name.toString();
    if (QFileInfo::exists(dir + u'/' + exact))
        return exact;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

QString joined(const QString& folder, QStringView name)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path += name;
}

} // namespace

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
    const QString found = entryIn(parent, name);
    if (found.isEmpty())
        return parent == info.path() ? path : joined(parent, name);
    return joined(parent, found);
}

QString findFileIn(const QString& folder, QStringView relativePath)
{
    QString current = folder;
    bool missing = false;
    for (QStringView part : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        QString found;
        if (!missing && part != u"..") {
            found = entryIn(current, part);
            missing = found.isEmpty();
        }
        current = joined(current, found.isEmpty() ? part : QStringView(found));
    }
    return current;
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
