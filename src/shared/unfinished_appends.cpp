#include "shared/unfinished_appends.h"

#include "dbf/error.h"
#include "dbf/file_lookup.h"
#include "dbf/table.h"
#include "kit/file_faults.h"
#include "shared/catalogue.h"
#include "shared/message_boxes.h"

#include <QFile>
#include <QFileInfo>

namespace shared {

namespace {

using kit::FileFaults;

// Cuts the table back to its counted rows and writes the end mark; true once
// the uncounted row is gone.
bool cutBack(const QString& file, qint64 rowsEnd)
{
    QFile f(file);
    if (!FileFaults::allow(FileFaults::Call::Open) || !f.open(QIODevice::ReadWrite))
        return false;
    if (!FileFaults::allow(FileFaults::Call::Write) || !f.resize(rowsEnd))
        return false;
    // A table without its end mark reads whole; the next append writes it anyway.
    if (FileFaults::allow(FileFaults::Call::Write) && f.seek(rowsEnd))
        f.write("\x1A", 1);
    f.close();
    FileFaults::sync(file);
    return true;
}

// True when the table was cut back.
bool settle(const QString& file)
{
    try {
        if (!QFileInfo(file).isFile())
            return false;
        const std::optional<qint64> rowsEnd = dbf::Table::unfinishedAppend(file);
        return rowsEnd && cutBack(file, *rowsEnd);
    } catch (const dbf::Error&) {
        return false; // the check reports it
    }
}

} // namespace

QStringList settleUnfinishedAppends(const kit::ProgramFolder& folder, const QString& catalogue)
{
    const QString dbfFolder = folder.dbf();
    QStringList files{Catalogue::tableFile(dbfFolder, catalogue)};
    QStringList lines;
    QStringList settled;
    const auto take = [&](const QString& file) {
        if (settle(file)) {
            settled.append(folder.programName(file));
            lines.append(folder.programName(file) + QStringLiteral(": недописанная последняя запись удалена,"));
        }
    };
    take(files.first());
    try {
        const Catalogue rows(dbfFolder, catalogue);
        for (const CatalogueRow& row : rows.rows()) {
            if (row.isTable())
                take(dbf::findFile(dbfFolder + u'/' + row.file_n + u'.' + row.file_e));
        }
    } catch (const dbf::Error&) {
        // A catalogue that cannot be read is the check's to report.
    }
    if (lines.isEmpty())
        return {};
    // Room for the head and the last line in one message box.
    if (lines.size() > 4)
        lines = lines.mid(0, 3) << QStringLiteral("и еще в %1 таблицах,").arg(lines.size() - 3);
    lines.prepend(QStringLiteral("Прерванная запись отменена:"));
    lines.append(QStringLiteral("остальные записи не изменились."));
    sayOkLines(lines);
    return settled;
}

} // namespace shared
