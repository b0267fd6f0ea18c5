#include "shared/backup.h"

#include "dbf/table.h"
#include "kit/archive_error.h"
#include "kit/file_faults.h"
#include "kit/folder_error.h"
#include "kit/safe_unpack.h"
#include "shared/catalogue.h"
#include "shared/file_swap.h"
#include "shared/journal.h"
#include "shared/table_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        const QString archive = folder_.path(archive_);
        // Packed and tested beside the backup first, so that a failed or cancelled
        // run leaves both copies as they were.
        const QString fresh = archive + QStringLiteral(".new");
        kit::FileFaults::remove(fresh);
        try {
            archiver_.pack(fresh, tablePatterns(QStringLiteral("dbf")), kit::PackCheck::Test);
            // On the disk before it can replace anything, so that a power cut leaves one whole backup.
            if (!kit::FileFaults::sync(fresh))
                throw kit::ArchiveError(archive, QStringLiteral("не удалось записать архив"));
            // Copied, not moved, so that the backup stays in its place until the new one replaces it.
            if (options_.keepPrevious && QFileInfo::exists(archive))
                folder_.copyFile(archive, previousArchive());
            if (!kit::FileFaults::rename(fresh, archive))
                throw kit::ArchiveError(archive, QStringLiteral("не удалось записать архив"));
            kit::FileFaults::sync(QFileInfo(archive).absolutePath());
        } catch (...) {
            kit::FileFaults::remove(fresh);
            throw;
        }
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

    // The backup must hold the catalogue and every table it lists, each as the
    // next start would find it sound: else that start would refuse the tables
    // that replaced the office's own.
    const QString staged = folder_.tmp();
    const auto holds = [&](QStringView table) { return QFileInfo(Catalogue::tableFile(staged, table)).isFile(); };
    const auto refuse = [&](const QString& line, const QString& detail = {}) {
        folder_.clearTmp();
        return refusal(line, detail);
    };
    try {
        if (!holds(catalogue_))
            return refuse(texts_.foreign);
        const Catalogue catalogue(staged, catalogue_);
        for (const CatalogueRow& row : catalogue.rows()) {
            if (row.isTable() && !holds(row.file_n))
                return refuse(texts_.damaged, QStringLiteral("В резервной копии нет таблицы dbf\\%1.%2").arg(row.file_n, row.file_e));
        }
        for (const QString& name : taken) {
            if (QFileInfo(name).suffix().compare(u"dbf", Qt::CaseInsensitive) != 0)
                continue;
            const QString fault = [&] {
                try {
                    return tableFault(dbf::Table::open(QDir(staged).filePath(name)), catalogue.find(QFileInfo(name).completeBaseName()));
                } catch (const dbf::Error& e) {
                    if (e.cause() == dbf::Error::Cause::System)
                        throw;
                    return e.message();
                }
            }();
            if (!fault.isEmpty())
                return refuse(texts_.damaged, QStringLiteral("dbf\\") + name + QStringLiteral(": ") + fault);
        }
    } catch (const dbf::Error& e) {
        // The system could not read what was unpacked (no access, too many open files):
        // the backup may be whole, and the failure goes up with the store's words.
        if (e.cause() == dbf::Error::Cause::System)
            throw;
        const QString name = e.file().isEmpty() ? QString() : QStringLiteral("dbf\\") + QFileInfo(e.file()).fileName() + QStringLiteral(": ");
        return refuse(texts_.damaged, name + e.message());
    }
    return std::nullopt;
}

Outcome Backup::restore() const
{
    const QString archive = folder_.path(archive_);
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal({texts_.notPossible, texts_.gap, texts_.missing});

    // The start could not settle an interrupted operation: its files in tmp and
    // its originals are the journal's until it is settled.
    if (Journal::foundIn(folder_)) {
        return Outcome::refusal(QStringList{texts_.notPossible, QString()} + Journal::standingLines(folder_));
    }
    return Outcome::of(folder_, texts_.notPossible, [&]() -> Outcome {
        QStringList taken;
        if (std::optional<Outcome> refused = stage(archive, taken))
            return *refused;
        // Exactly the files checked, never what a listing of tmp happens to return.
        QList<FileSwap::Move> moves;
        for (const QString& name : taken)
            moves.append({QDir(folder_.tmp()).filePath(name), folder_.path(QStringLiteral("dbf/") + name)});
        FileSwap::replace(folder_, moves, QStringLiteral("Восстановление из резервной копии"));
        // The tables are in: an index or a file in tmp that stays is no failure of
        // the restore (the start builds every index anew).
        for (const QString& index : folder_.matching(u"dbf/*.idx"))
            QFile::remove(index);
        folder_.tryClearTmp();
        return Outcome::success(texts_.restored);
    });
}

} // namespace shared
