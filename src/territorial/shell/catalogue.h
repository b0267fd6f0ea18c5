#pragma once

#include <QList>
#include <QString>

namespace territorial {

// One row of the table catalogue f_tableD, with its texts trimmed: the one reader
// of the catalogue for the operations that walk it.
struct CatalogueRow {
    QString file_n;
    QString file_e;
    QString file_i;
    bool copy_o = false;
    bool exp_o = false;
    bool in_o = false;
    bool del_o = false;

    bool isTable() const { return file_e.compare(u"dbf", Qt::CaseInsensitive) == 0; }
    bool named(QStringView name) const { return file_n.compare(name, Qt::CaseInsensitive) == 0; }
};

// The catalogue's rows in stored order; throws dbf::Error when it is missing or damaged.
QList<CatalogueRow> readCatalogue(const QString& dbfFolder);

} // namespace territorial
