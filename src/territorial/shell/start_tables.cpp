#include "territorial/shell/start_tables.h"

#include "shared/catalogue.h"

#include "dbf/table.h"

#include <QFileInfo>
#include <QFile>

namespace territorial {

void StartTables::clearCopyFlags(const QString& dbfFolder)
{
    const QString file = shared::Catalogue::tableFile(dbfFolder, u"f_tableD");
    if (!QFileInfo::exists(file))
        return;
    dbf::Table cat = dbf::Table::open(file);
    shared::openWithFreshIndex(cat, shared::Catalogue::indexFile(dbfFolder, u"F_TableD"), QStringLiteral("file_n"));
    for (QStringView name : {u"pers_1", u"person", u"patient", u"people", u"accident", u"dos3o",
             u"idk_ext", u"idk_int", u"met_dosf", u"pers_ekv"}) {
        if (cat.seek(name.toString()))
            cat.setValue(u"copy_o", false);
    }
    cat.close();
}

} // namespace territorial
