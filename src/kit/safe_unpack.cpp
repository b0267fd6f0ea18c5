#include "kit/safe_unpack.h"

#include "kit/archive_error.h"
#include "kit/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace kit {

namespace {

bool isAbsolute(const QString& p)
{
    return p.startsWith(u'/') || (p.size() > 1 && p.at(1) == u':');
}

} // namespace

SafeUnpack::SafeUnpack(const ArchiveTool& tool, QString folder) : tool_(tool), folder_(std::move(folder)) {}

QString SafeUnpack::plainName(const QString& entryPath, const QString& folder)
{
    QString p = entryPath;
    p.replace(u'\\', u'/');
    const QStringList parts = p.split(u'/');
    if (parts.size() != 2 || parts[0].compare(folder, Qt::CaseInsensitive) != 0)
        return {};
    const QString& name = parts[1];
    if (name.isEmpty() || name == u"." || name == u"..")
        return {};
    return name;
}

QStringList SafeUnpack::check(const QString& archive, const ArchiveListing& entries, const Expected& expected) const
{
    auto refuse = [&](const ArchiveEntry& e, const QString& why) {
        throw ArchiveError(archive, QStringLiteral("архив отклонен, элемент «%1»: %2").arg(e.path, why));
    };
    QStringList taken;
    QSet<QString> seen;
    for (const ArchiveEntry& e : entries) {
        QString p = e.path;
        p.replace(u'\\', u'/');
        if (p.isEmpty())
            refuse(e, QStringLiteral("пустое имя"));
        if (std::any_of(p.cbegin(), p.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
            refuse(e, QStringLiteral("управляющий символ в имени"));
        // The names taken are handed to 7za, which would read these as masks.
        if (p.contains(u'*') || p.contains(u'?'))
            refuse(e, QStringLiteral("подстановочный символ в имени"));
        if (isAbsolute(p))
            refuse(e, QStringLiteral("абсолютный путь"));
        if (p.split(u'/').contains(QStringLiteral("..")))
            refuse(e, QStringLiteral("выход за пределы папки"));
        if (e.special())
            refuse(e, QStringLiteral("ссылка или специальный файл"));
        if (e.folder) {
            if (p.compare(folder_, Qt::CaseInsensitive) != 0 && p.compare(folder_ + u'/', Qt::CaseInsensitive) != 0)
                refuse(e, QStringLiteral("посторонняя папка"));
            continue;
        }
        const QString name = plainName(p, folder_);
        if (name.isEmpty())
            refuse(e, QStringLiteral("файл вне папки %1").arg(folder_));
        if (seen.contains(name.toLower()))
            refuse(e, QStringLiteral("имя повторяется"));
        seen.insert(name.toLower());
        if (!expected || expected(name))
            taken.append(e.path);
    }
    return taken;
}

QStringList SafeUnpack::unpack(const QString& archive, const QString& staging, const QString& destination,
                               const Expected& expected) const
{
    return unpackAs(archive, staging, destination,
                    [&](const QString& name) { return !expected || expected(name) ? name : QString(); });
}

QStringList SafeUnpack::take(const QString& archive, const QStringList& names, const QString& into) const
{
    QHash<QString, QString> wanted; // lower-case name -> name to write
    for (const QString& name : names)
        wanted.insert(name.toLower(), name);
    const QString staging = QDir(into).filePath(QStringLiteral(".unpack"));
    const struct Removed {
        QString dir;
        ~Removed() { QDir(dir).removeRecursively(); }
    } removed{staging};
    return unpackAs(archive, staging, into, [&](const QString& name) { return wanted.value(name.toLower()); });
}

QStringList SafeUnpack::unpackAs(const QString& archive, const QString& staging, const QString& destination,
                                 const Target& target) const
{
    if (!QDir().mkpath(staging))
        throw ArchiveError(archive, QStringLiteral("не удалось создать папку %1").arg(staging));
    if (!QDir(staging).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        throw ArchiveError(archive, QStringLiteral("папка распаковки %1 не пуста").arg(staging));
    if (!QDir().mkpath(destination))
        throw ArchiveError(archive, QStringLiteral("не удалось создать папку %1").arg(destination));

    const ArchiveListing listing = tool_.list(archive);
    const QStringList entries = check(archive, listing, [&](const QString& name) { return !target(name).isEmpty(); });
    qint64 size = 0;
    for (const ArchiveEntry& e : listing) {
        if (entries.contains(e.path))
            size += std::max<qint64>(e.size, 0);
    }
    if (size > limit_)
        throw ArchiveError(archive, QStringLiteral("архив отклонен: файлы занимают %1 МБ, больше допустимого").arg(size >> 20));
    if (const QStorageInfo disk(staging); disk.isValid() && size > disk.bytesAvailable())
        throw ArchiveError(archive, QStringLiteral("Недостаточно места на диске: файлы архива занимают %1 МБ, свободно %2 МБ")
                                        .arg((size + (1 << 20) - 1) >> 20)
                                        .arg(disk.bytesAvailable() >> 20));
    QStringList moved;
    QStringList names;
    try {
        tool_.test(archive);
        tool_.extract(archive, staging, entries);
        const QString stagingRoot = QFileInfo(staging).canonicalFilePath();
        for (const QString& entry : entries) {
            const QString name = plainName(entry, folder_);
            // A backslash name lands as one file of that name on this system.
            QString source = staging + u'/' + entry;
            if (const QFileInfo raw(source); !raw.exists() && !raw.isSymLink())
                source = staging + u'/' + folder_ + u'/' + name;
            QFileInfo fi(source);
            fi.setCaching(false);
            if (fi.isSymLink() || !fi.isFile() || !fi.canonicalFilePath().startsWith(stagingRoot + u'/'))
                throw ArchiveError(archive, QStringLiteral("элемент «%1» не распакован как файл").arg(entry));
            const QString as = target(name);
            const QString file = destination + u'/' + as;
            QFile::remove(file);
            if (!QFile::rename(source, file))
                throw ArchiveError(archive, QStringLiteral("не удалось перенести «%1» в %2").arg(entry, destination));
            moved.append(file);
            names.append(as);
        }
    } catch (...) {
        for (const QString& file : moved)
            QFile::remove(file);
        ProgramFolder::emptyFolder(staging);
        throw;
    }
    ProgramFolder::emptyFolder(staging);
    return names;
}

} // namespace kit
