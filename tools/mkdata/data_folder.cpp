#include "mkdata/data_folder.h"

#include "mkdata/table_text.h"
#include "mkdata/template_set.h"

#include "dbf/error.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace mkdata {

namespace {

void removeAnyCase(const QDir& dir, const QString& fileName)
{
    for (const QString& existing : dir.entryList(QDir::Files)) {
        if (existing.compare(fileName, Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(existing));
    }
}

} // namespace

QStringList buildDbfFolder(const QStringList& dataDirs, const QString& into)
{
    // The last folder that has a file of a name (whatever its case) gives it.
    QMap<QString, QFileInfo> sources;
    for (const QString& d : dataDirs) {
        const QDir dir(d);
        if (!dir.exists())
            throw dbf::Error(d, QStringLiteral("no such data folder"));
        for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name)) {
            if (fi.fileName().compare(u"README.md", Qt::CaseInsensitive) == 0)
                continue;
            const QString target = fi.suffix() == u"tbl" ? fi.completeBaseName() + QStringLiteral(".dbf") : fi.fileName();
            sources.insert(target.toLower(), fi);
        }
    }

    if (!QDir().mkpath(into))
        throw dbf::Error(into, QStringLiteral("the folder cannot be made"));
    const QDir out(into);
    // A print table takes its source's fields from the file that builds the source.
    const TableSource sourceOf = [&](const QString& name) {
        const auto it = sources.constFind(name.toLower() + QStringLiteral(".dbf"));
        return it == sources.constEnd() ? QString() : it->filePath();
    };
    QStringList written;
    for (const QFileInfo& fi : sources) {
        if (fi.suffix() == u"sabset") {
            for (const SetTemplate& t : readTemplateSet(fi.filePath())) {
                const QString name = t.name + QStringLiteral(".sab");
                removeAnyCase(out, name);
                QFile file(out.filePath(name));
                if (!file.open(QIODevice::WriteOnly) || file.write(t.text.toUtf8()) < 0)
                    throw dbf::Error(file.fileName(), QStringLiteral("cannot be written"));
                written.append(name);
            }
        } else if (fi.suffix() == u"tbl") {
            const TableText text = readTableText(fi.filePath(), sourceOf);
            const QString name = text.name + QStringLiteral(".dbf");
            removeAnyCase(out, name);
            dbf::Table table = dbf::Table::create(out.filePath(name), text.fields);
            for (const QVariantMap& row : text.rows)
                table.append(row);
            table.close();
            written.append(name);
        } else {
            removeAnyCase(out, fi.fileName());
            if (!QFile::copy(fi.filePath(), out.filePath(fi.fileName())))
                throw dbf::Error(fi.filePath(), QStringLiteral("cannot be copied to %1").arg(into));
            written.append(fi.fileName());
        }
    }
    return written;
}

} // namespace mkdata
