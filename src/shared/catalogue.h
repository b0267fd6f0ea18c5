#pragma once

#include "dbf/table.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace shared {

// One row of a table catalogue, with its texts trimmed.
struct CatalogueRow {
    QString file_n;
    QString file_e;
    QString file_i; // key expression of the table's index dbf\<file_n>.idx; empty: none
    bool copy_o = false;
    bool exp_o = false;
    bool in_o = false;
    bool del_o = false;

    bool isTable() const { return file_e.compare(u"dbf", Qt::CaseInsensitive) == 0; }
    bool named(QStringView name) const { return file_n.compare(name, Qt::CaseInsensitive) == 0; }
    bool hasKey() const { return !file_i.isEmpty(); }
};

// The table catalogue of a dbf folder ("f_tableD" in ZOL-C, "f_tab12" in QX-12):
// the one reader of its rows, and the one place that knows a table's key, so
// that nothing else writes a key expression out.
class Catalogue {
public:
    // Reads the catalogue `name` of the folder; throws dbf::Error when it is
    // missing or damaged. The catalogue is closed again once read.
    Catalogue(QString dbfFolder, QString name);

    const QString& dbfFolder() const { return dbfFolder_; }
    const QString& name() const { return name_; }
    const QList<CatalogueRow>& rows() const { return rows_; }
    // The row of a table; nullptr when the catalogue does not list it.
    const CatalogueRow* find(QStringView table) const;

    // The table of this folder named by the catalogue, with the index of its
    // key controlling the order when its row has one; a table the catalogue
    // does not list throws dbf::Error.
    dbf::Table openTable(QStringView table) const;
    // Rebuilds the index of a catalogued table that has a key.
    void rebuildIndex(const CatalogueRow& row) const;

    // The table file and the index file of a name in the folder, in the case
    // they have on disk.
    static QString tableFile(const QString& dbfFolder, QStringView name);
    static QString indexFile(const QString& dbfFolder, QStringView name);

private:
    QString dbfFolder_;
    QString name_;
    QList<CatalogueRow> rows_;
};

// Opens `table` with a new index on `key` in `indexPath`: a file left there is
// not trusted but built anew from the rows.
void openWithFreshIndex(dbf::Table& table, const QString& indexPath, const QString& key);

} // namespace shared
