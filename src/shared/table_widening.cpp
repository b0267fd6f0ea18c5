#include "shared/table_widening.h"

#include "dbf/error.h"
#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/file_faults.h"
#include "shared/table_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace shared {

namespace {

using kit::FileFaults;

enum class Verdict { Same, Wider, Foreign };

Verdict compare(const QList<dbf::Field>& shipped, const QList<dbf::Field>& office)
{
    Verdict verdict = Verdict::Same;
    for (const dbf::Field& o : office) {
        auto s = std::find_if(shipped.begin(), shipped.end(),
            [&o](const dbf::Field& f) { return f.name.compare(o.name, Qt::CaseInsensitive) == 0; });
        if (s == shipped.end() || s->type != o.type || s->width < o.width || s->decimals < o.decimals)
            return Verdict::Foreign;
        if (s->width > o.width || s->decimals > o.decimals)
            verdict = Verdict::Wider;
    }
    return verdict;
}

// The tables of a folder, or nothing when it cannot be read.
std::optional<QStringList> tablesIn(const QString& folder)
{
    const QFileInfo info(folder);
    if (!FileFaults::allow(FileFaults::Call::Open) || !info.isDir() || !info.isReadable())
        return std::nullopt;
    return QDir(folder).entryList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files);
}

dbf::Table openTable(const QString& path)
{
    if (!FileFaults::allow(FileFaults::Call::Open))
        throw dbf::Error(path, QStringLiteral("не удалось открыть файл"));
    return dbf::Table::open(path);
}

// Rebuilds one table; the reason when it was left as it was.
std::optional<QString> widen(const dbf::Table& shipped, const QString& officePath)
{
    const QFileInfo office(officePath);
    const QString base = office.absolutePath() + QStringLiteral("/.") + office.completeBaseName() + QStringLiteral("_wide");
    const QString wide = base + QStringLiteral(".dbf");
    const QString wideMemo = base + QStringLiteral(".fpt");
    const bool memo = std::ranges::any_of(shipped.fields(), [](const dbf::Field& f) { return f.type == 'M'; });
    qint64 rows = 0;
    qint64 copied = 0;
    try {
        shipped.createEmptyLike(wide);
        rows = openTable(officePath).count();
        dbf::Table widened = openTable(wide);
        copied = widened.appendFrom(officePath);
    } catch (const dbf::Error& e) {
        dbf::Table::remove(wide);
        return e.text();
    }
    if (copied != rows) {
        dbf::Table::remove(wide);
        return QStringLiteral("%1 of %2 rows copied").arg(copied).arg(rows);
    }
    // The widened files replace the office's the way the store's own rewrites
    // do: complete and synced under their pending names, the table's last, so
    // that the next open of the table (at once, here) puts the memo file in and
    // then the table. A crash at any step leaves the old table or the new one.
    const QString officeMemo = dbf::memoPathFor(officePath, u".fpt");
    const QString pendingMemo = officeMemo + QStringLiteral(".new~");
    if (!FileFaults::sync(wide) || (memo && !FileFaults::sync(wideMemo)) || (memo && !FileFaults::rename(wideMemo, pendingMemo))
        || !FileFaults::rename(wide, officePath + QStringLiteral(".new~"))) {
        dbf::Table::remove(wide);
        QFile::remove(pendingMemo);
        return QStringLiteral("the widened table could not be put in place");
    }
    // The pending table is the commit: an open that fails here leaves it to the next one.
    try {
        dbf::Table::open(officePath).close();
    } catch (const dbf::Error&) {
    }
    return std::nullopt;
}

} // namespace

TableWidening TableWidening::run(const QString& shippedFolder, const QString& officeFolder)
{
    TableWidening result;
    const std::optional<QStringList> shippedTables = tablesIn(shippedFolder);
    const std::optional<QStringList> officeTables = tablesIn(officeFolder);
    for (const auto& [folder, tables] : {std::pair{shippedFolder, shippedTables}, std::pair{officeFolder, officeTables}}) {
        if (!tables) {
            result.told.append(folder + QStringLiteral(": the folder cannot be read, nothing widened"));
            result.failed = true;
        }
    }
    if (result.failed)
        return result;

    const QDir shippedDir(shippedFolder);
    for (const QString& name : *shippedTables) {
        const QString officePath = dbf::findFileIn(officeFolder, name);
        if (officePath.isEmpty() || !QFileInfo::exists(officePath))
            continue;
        const QString officeName = QFileInfo(officePath).fileName();
        try {
            const dbf::Table shipped = openTable(shippedDir.filePath(name));
            Verdict verdict = Verdict::Same;
            QString fault;
            {
                const dbf::Table office = openTable(officePath);
                verdict = compare(shipped.fields(), office.fields());
                fault = tableFault(office, nullptr);
            }
            if (verdict == Verdict::Foreign) {
                result.told.append(officeName + QStringLiteral(": not the shipped layout, left as it is"));
            } else if (verdict == Verdict::Wider && !fault.isEmpty()) {
                result.told.append(officeName + QStringLiteral(": damaged (") + fault
                    + QStringLiteral("), left as it is: the program's start refuses it too; restore it from the backup in the program, then refresh again"));
                result.failed = true;
            } else if (verdict == Verdict::Wider) {
                if (const std::optional<QString> why = widen(shipped, officePath)) {
                    result.told.append(officeName + QStringLiteral(": ") + *why + QStringLiteral(", left as it was"));
                    result.failed = true;
                } else {
                    result.widened.append(officeName);
                }
            }
        } catch (const dbf::Error& e) {
            result.told.append(officeName + QStringLiteral(": ") + e.message());
            result.failed = true;
        }
    }
    return result;
}

} // namespace shared
