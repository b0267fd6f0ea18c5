/*
 * Copies the table catalogue into a list, one CatalogueRow per record, in the order in which the
 * table is walked.
 */
#include "territorial/shell/catalogue.h"

#include "dbf/table.h"

namespace territorial {

QList<CatalogueRow> readCatalogue(const QString& dbfFolder)
{
    dbf::Table catalogue = dbf::Table::open(dbfFolder + QStringLiteral("/f_tableD.dbf")); // found whatever its case
    QList<CatalogueRow> rows;
    // first() gives false on an empty table, so the result is then an empty list.
    for (bool more = catalogue.first(); more; more = catalogue.next()) {
        CatalogueRow row;
        // DBF text fields are padded with blanks to their width, hence the trimming.
        row.file_n = catalogue.text(u"file_n").trimmed();
        row.file_e = catalogue.text(u"file_e").trimmed();
        row.file_i = catalogue.text(u"file_i").trimmed();
        row.copy_o = catalogue.logical(u"copy_o");
        row.exp_o = catalogue.logical(u"exp_o");
        row.in_o = catalogue.logical(u"in_o");
        row.del_o = catalogue.logical(u"del_o");
        rows.append(row);
    }
    return rows;
}

} // namespace territorial
