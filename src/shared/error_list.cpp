#include "shared/error_list.h"

#include "shared/catalogue.h"

namespace shared {

namespace {

dbf::Table openEmptied(const QString& dbfFolder, const QString& name)
{
    dbf::Table table = dbf::Table::open(Catalogue::tableFile(dbfFolder, name));
    table.zap();
    return table;
}

} // namespace

ErrorList::ErrorList(const QString& dbfFolder, const QString& name)
    : table_(openEmptied(dbfFolder, name))
    , width_(name == u"comm_err" ? 4 : 6)
{
}

void ErrorList::add(QVariantMap row)
{
    row.insert(QStringLiteral("nom"), QString::number(++count_).rightJustified(width_, u' '));
    table_.append(row);
}

} // namespace shared
