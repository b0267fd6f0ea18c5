/*
 * Reads the whole catalogue f_tableD into a list, turning each row into an entry with trimmed
 * texts and four flags. No index is opened, so the rows keep their stored order. An empty
 * catalogue gives an empty list.
 */
#include "territorial/shell/register/catalogue_entry.h"

#include "dbf/table.h"
#include "territorial/shell/register/dbf_folder.h"

namespace territorial {

QList<CatalogueEntry> CatalogueEntry::read(const QString& dbfDir)
{
    dbf::Table catalogue = dbf::Table::open(tableFile(dbfDir, u"f_tableD"));
    QList<CatalogueEntry> rows;
    for (bool ok = catalogue.first(); ok; ok = catalogue.next()) {
        CatalogueEntry e;
        e.name = catalogue.text(u"file_n").trimmed();
        e.ext = catalogue.text(u"file_e").trimmed();
        e.key = catalogue.text(u"file_i").trimmed();
        e.copy = catalogue.logical(u"copy_o");
        e.exp = catalogue.logical(u"exp_o");
        e.in = catalogue.logical(u"in_o");
        e.del = catalogue.logical(u"del_o");
        rows.append(e);
    }
    return rows;
}

} // namespace territorial
