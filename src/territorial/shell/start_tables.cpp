#include "territorial/shell/start_tables.h"

#include "shared/a_index.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>

namespace territorial {

void StartTables::stampServ(const QString& dbfFolder)
{
    QString file = shared::findFileAnyCase(dbfFolder, QStringLiteral("serv.dbf"));
    if (file.isEmpty())
        file = QDir(dbfFolder).filePath(QStringLiteral("serv.dbf")); // open names it in its error
    dbf::Table serv = dbf::Table::open(file);
    if (!serv.first())
        serv.appendBlank();
    serv.setValue(u"ver", version.toString());
    serv.setValue(u"prg_n", programType.toString());
    serv.close();
}

void StartTables::clearCopyFlags(const QString& dbfFolder)
{
    const QString file = shared::findFileAnyCase(dbfFolder, QStringLiteral("f_tableD.dbf"));
    if (file.isEmpty())
        return;
    dbf::Table cat = dbf::Table::open(file);
    const QString idx = shared::indexFileOf(dbfFolder, QStringLiteral("F_TableD"));
    QFile::remove(idx);
    cat.openIndex(idx, QStringLiteral("file_n"));
    for (QStringView name : {u"pers_1", u"person", u"patient", u"people", u"accident", u"dos3o",
             u"idk_ext", u"idk_int", u"met_dosf", u"pers_ekv"}) {
        if (cat.seek(name.toString()))
            cat.setValue(u"copy_o", false);
    }
    cat.close();
}

} // namespace territorial
