#include "territorial/shell/exchange/seven_zip.h"

#include "kit/archive_error.h"
#include "kit/archiver.h"
#include "kit/safe_unpack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <filesystem>
#include <system_error>

namespace territorial::exchange {

SevenZip::SevenZip(QString workingFolder, QString program)
    : workingFolder_(std::move(workingFolder))
    , program_(program.isEmpty() ? kit::Archiver::locate(kit::ProgramFolder(workingFolder_)) : std::move(program))
{
}

void SevenZip::pack(const QString& archive, const QStringList& files) const
{
    if (files.isEmpty())
        throw kit::ArchiveError(archive, QStringLiteral("нет файлов для архива"));
    const kit::Archiver archiver(kit::ProgramFolder(workingFolder_), program_);
    const QString fresh = archive + QStringLiteral(".new");
    QFile::remove(fresh);
    try {
        archiver.pack(fresh, workingFolder_, files);
        archiver.test(fresh);
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(fresh.toStdU16String(), archive.toStdU16String(), error);
    if (error) {
        QFile::remove(fresh);
        throw kit::ArchiveError(archive, QStringLiteral("не удалось записать архив"));
    }
}

void SevenZip::test(const QString& archive) const
{
    kit::Archiver(kit::ProgramFolder(workingFolder_), program_).test(archive);
}

QList<SevenZip::Entry> SevenZip::list(const QString& archive) const
{
    QList<Entry> entries;
    for (const kit::ArchiveEntry& entry : kit::Archiver(kit::ProgramFolder(workingFolder_), program_).list(archive))
        entries.append({entry.path, entry.size, entry.folder, entry.special()});
    return entries;
}

QStringList SevenZip::extract(
    const QString& archive, const QString& folder, const QStringList& names, const QString& into) const
{
    QHash<QString, QString> wanted; // lower-case name -> name to write
    for (const QString& name : names)
        wanted.insert(name.toLower(), name);

    const kit::Archiver archiver(kit::ProgramFolder(workingFolder_), program_);
    const QString staging = QDir(into).filePath(QStringLiteral(".unpack"));
    const QStringList taken = kit::SafeUnpack(archiver, folder)
                                  .unpack(archive, staging, into,
                                      [&](const QString& name) { return wanted.contains(name.toLower()); });
    QDir(staging).removeRecursively();

    QStringList renamed;
    for (const QString& name : taken) {
        const QString as = wanted.value(name.toLower());
        if (as != name && !QFile::rename(QDir(into).filePath(name), QDir(into).filePath(as)))
            throw kit::ArchiveError(archive, QStringLiteral("не удалось перенести ") + name);
        renamed.append(as);
    }
    return renamed;
}

} // namespace territorial::exchange
