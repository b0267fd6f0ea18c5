#include "shared/backup.h"

#include "dbf/table.h"
#include "kit/archive_error.h"
#include "kit/folder_error.h"
#include "kit/safe_unpack.h"
#include "shared/catalogue.h"
#include "shared/file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace shared {

namespace {

// The tables and memo files of a folder of the program.
QStringList tablePatterns(const QString& folder)
{
    return {folder + QStringLiteral("/*.dbf"), folder + QStringLiteral("/*.fpt")};
}

bool isTableFile(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.compare(u"dbf", Qt::CaseInsensitive) == 0 || suffix.compare(u"fpt", Qt::CaseInsensitive) == 0;
}

} // namespace

Backup::Backup(kit::ProgramFolder folder, kit::Archiver archiver, QString archive, QString catalogue, Texts texts,
    BackupOptions options)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
    , archive_(std::move(archive))
    , catalogue_(std::move(catalogue))
    , texts_(std::move(texts))
    , options_(options)
{
}

QString Backup::previousArchive() const
{
    const QFileInfo name(kit::ProgramFolder::normalised(archive_));
    return name.path() + u'/' + name.completeBaseName() + QStringLiteral(".old.") + name.suffix();
}

Outcome Backup::create(bool startCheckFailed) const
{
    if (startCheckFailed)
        return Outcome::refusal({texts_.notCreated, texts_.gap, texts_.unchecked});
    return Outcome::of(folder_, texts_.notCreated, [&] {
        folder_.ensureFolder(QFileInfo(kit::ProgramFolder::normalised(archive_)).path());
        // Copied, not moved, so that the backup stays in its place until the new one replaces it.
        if (options_.keepPrevious && folder_.exists(archive_))
            folder_.copyFile(archive_, previousArchive());
        archiver_.pack(folder_.path(archive_), tablePatterns(QStringLiteral("dbf")), kit::PackCheck::Test);
        return Outcome::success(texts_.created);
    });
}

Outcome Backup::refusal(const QString& line, const QString& detail) const
{
    QStringList lines{texts_.notPossible, texts_.gap, line};
    if (!detail.isEmpty())
        lines.append(detail);
    lines << texts_.gap << texts_.unchanged;
    return Outcome::refusal(lines);
}

std::optional<Outcome> Backup::stage(const QString& archive, QStringList& taken) const
{
    // 7za's own words name the archive, so that a full disk or a read error is
    // not taken for a damaged or foreign backup.
    const auto said = [&](const kit::ArchiveError& e) { return folder_.programName(e.file()) + QStringLiteral(": ") + e.message(); };
    try {
        archiver_.test(archive);
    } catch (const kit::ArchiveError& e) {
        return refusal(texts_.damaged, said(e));
    }
    try {
        QStringList names;
        for (const kit::ArchiveEntry& entry : archiver_.list(archive)) {
            const QStringList parts = kit::ProgramFolder::normalised(entry.path).split(u'/');
            if (parts.size() == 2 && isTableFile(parts.at(1)))
                names.append(parts.at(1));
        }
        folder_.clearTmp();
        taken = kit::SafeUnpack(archiver_, QStringLiteral("dbf")).take(archive, names, folder_.tmp());
    } catch (const kit::ArchiveError& e) {
        folder_.tryClearTmp();
        if (kit::diskFull(e.message()))
            throw;
        return refusal(texts_.foreign, said(e));
    }

    // The backup must hold the catalogue and every table it lists, each readable.
    const QString staged = folder_.tmp();
    const auto holds = [&](QStringView table) { return QFileInfo(Catalogue::tableFile(staged, table)).isFile(); };
    try {
        const bool whole = holds(catalogue_) && std::ranges::all_of(Catalogue(staged, catalogue_).rows(), [&](const CatalogueRow& row) {
            return !row.isTable() || holds(row.file_n);
        });
        if (!whole) {
            folder_.clearTmp();
            return refusal(texts_.foreign);
        }
        for (const QString& name : taken) {
            if (QFileInfo(name).suffix().compare(u"dbf", Qt::CaseInsensitive) == 0)
                dbf::Table::open(QDir(staged).filePath(name)).close();
        }
    } catch (const dbf::Error&) {
        folder_.clearTmp();
        return refusal(texts_.damaged);
    }
    return std::nullopt;
}

Outcome Backup::restore() const
{
    const QString archive = folder_.path(archive_);
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal({texts_.notPossible, texts_.gap, texts_.missing});

    return Outcome::of(folder_, texts_.notPossible, [&]() -> Outcome {
        QStringList taken;
        if (std::optional<Outcome> refused = stage(archive, taken))
            return *refused;
        const QString aside = QDir(folder_.tmp()).filePath(QStringLiteral(".aside"));
        if (!QDir().mkpath(aside))
            throw kit::FolderError(aside, QStringLiteral("не удалось создать папку"));
        // Exactly the files checked, never what a listing of tmp happens to return.
        QList<FileSwap::Move> moves;
        for (const QString& name : taken)
            moves.append({QDir(folder_.tmp()).filePath(name), folder_.path(QStringLiteral("dbf/") + name)});
        FileSwap::replace(moves, aside, folder_.root() + QStringLiteral("/originals"));
        // The tables are in: an index or a file in tmp that stays is no failure of
        // the restore (the start builds every index anew).
        for (const QString& index : folder_.matching(u"dbf/*.idx"))
            QFile::remove(index);
        folder_.tryClearTmp();
        return Outcome::success(texts_.restored);
    });
}

} // namespace shared
