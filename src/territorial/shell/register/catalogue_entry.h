#pragma once

#include <QList>
#include <QString>

namespace territorial {

// One row of the table catalogue `f_tableD`, with its texts trimmed.
struct CatalogueEntry {
    QString name; // file_n
    QString ext;  // file_e
    QString key;  // file_i
    bool copy = false;
    bool exp = false;
    bool in = false;
    bool del = false;

    bool names(QStringView table) const { return name.compare(table, Qt::CaseInsensitive) == 0; }

    // The catalogue's rows in stored order.
    static QList<CatalogueEntry> read(const QString& dbfDir);
};

} // namespace territorial
