#include "shared/catalogue.h"

#include "dbf/file_lookup.h"

#include "shared/index_builds.h"

#include <QFile>

namespace shared {

Catalogue::Catalogue(QString dbfFolder, QString name) : dbfFolder_(std::move(dbfFolder)), name_(std::move(name))
{
    dbf::Table catalogue = dbf::Table::open(tableFile(dbfFolder_, name_));
    for (bool more = catalogue.first(); more; more = catalogue.next()) {
        CatalogueRow row;
        row.file_n = catalogue.text(u"file_n").trimmed();
        row.file_e = catalogue.text(u"file_e").trimmed();
        row.file_i = catalogue.text(u"file_i").trimmed();
        // f_tab12 has only exp_o and del_o: a flag the catalogue lacks is false.
        const auto flag = [&catalogue](QStringView field) {
            return catalogue.fieldIndex(field) >= 0 && catalogue.logical(field);
        };
        row.copy_o = flag(u"copy_o");
        row.exp_o = flag(u"exp_o");
        row.in_o = flag(u"in_o");
        row.del_o = flag(u"del_o");
        rows_.append(row);
    }
}

const CatalogueRow* Catalogue::find(QStringView table) const
{
    for (const CatalogueRow& row : rows_) {
        if (row.isTable() && row.named(table))
            return &row;
    }
    return nullptr;
}

dbf::Table Catalogue::openTable(QStringView table) const
{
    const CatalogueRow* row = find(table);
    if (!row)
        throw dbf::Error(tableFile(dbfFolder_, table), QStringLiteral("таблицы нет в каталоге %1").arg(name_));
    dbf::Table t = dbf::Table::open(tableFile(dbfFolder_, row->file_n));
    if (row->hasKey())
        t.openIndex(indexFile(dbfFolder_, row->file_n), row->file_i);
    return t;
}

void Catalogue::rebuildIndex(const CatalogueRow& row) const
{
    dbf::Table t = dbf::Table::open(tableFile(dbfFolder_, row.file_n));
    IndexBuilds().write(t, indexFile(dbfFolder_, row.file_n), row.file_i);
}

QString Catalogue::tableFile(const QString& dbfFolder, QStringView name)
{
    return dbf::findFile(dbfFolder + u'/' + name.toString() + QStringLiteral(".dbf"));
}

QString Catalogue::indexFile(const QString& dbfFolder, QStringView name)
{
    return dbf::findFile(dbfFolder + u'/' + name.toString() + QStringLiteral(".idx"));
}

void openWithFreshIndex(dbf::Table& table, const QString& indexPath, const QString& key)
{
    QFile::remove(indexPath);
    table.openIndex(indexPath, key);
}

} // namespace shared
