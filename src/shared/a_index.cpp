#include "shared/a_index.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <utility>

namespace shared {

QString findFileAnyCase(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    for (const QString& existing : dir.entryList(QDir::Files)) {
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(existing);
    }
    return {};
}

QString indexFileOf(const QString& dbfFolder, const QString& name)
{
    const QString wanted = name + QStringLiteral(".idx");
    const QString existing = findFileAnyCase(dbfFolder, wanted);
    return existing.isEmpty() ? QDir(dbfFolder).filePath(wanted) : existing;
}

void a_Index(const QString& dbfFolder, const QString& catalogue)
{
    // Read the catalogue whole first: it is closed again before any member is
    // opened, so a catalogue that lists itself with a key cannot be opened twice.
    QList<std::pair<QString, QString>> members;
    {
        dbf::Table cat = dbf::Table::open(QDir(dbfFolder).filePath(catalogue + QStringLiteral(".dbf")));
        for (bool ok = cat.first(); ok; ok = cat.next()) {
            const QString key = cat.text(u"file_i").trimmed();
            if (!key.isEmpty())
                members.append({cat.text(u"file_n").trimmed(), key});
        }
    }
    for (const auto& [name, key] : members) {
        dbf::Table table = dbf::Table::open(QDir(dbfFolder).filePath(name + QStringLiteral(".dbf")));
        const QString idx = indexFileOf(dbfFolder, name);
        QFile::remove(idx); // built anew, not merely checked
        table.openIndex(idx, key);
        table.close();
    }
}

} // namespace shared
