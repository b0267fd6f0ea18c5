#include "territorial/shell/exchange/error_lists.h"

#include "territorial/shell/catalogue.h"

#include <QDir>
#include <QVariantMap>

namespace territorial::exchange {

namespace {

dbf::Table openEmptied(const QString& dbfFolder, const QString& name)
{
    dbf::Table table = dbf::Table::open(Catalogue::tableFile(dbfFolder, name));
    table.zap();
    return table;
}

QString number(int n, int width) { return QString::number(n).rightJustified(width, u' '); }

} // namespace

QStringList CheckCounts::templates(const QString& dbfFolder) const
{
    QStringList found;
    const QDir dir(dbfFolder);
    if (okpo > 0)
        found.append(dir.filePath(QStringLiteral("comm_err.sab")));
    if (gps > 0)
        found.append(dir.filePath(QStringLiteral("pers_err.sab")));
    if (codes > 0)
        found.append(dir.filePath(QStringLiteral("cods_err.sab")));
    return found;
}

ErrorLists::ErrorLists(const QString& dbfFolder)
    : comm_err_(openEmptied(dbfFolder, QStringLiteral("comm_err")))
    , pers_err_(openEmptied(dbfFolder, QStringLiteral("pers_err")))
    , cods_err_(openEmptied(dbfFolder, QStringLiteral("cods_err")))
{
}

void ErrorLists::addOkpo(const QString& okpo, const QString& s_name, const QString& year, const QString& cod)
{
    ++counts_.okpo;
    comm_err_.append({{QStringLiteral("okpo"), okpo}, {QStringLiteral("s_name"), s_name}, {QStringLiteral("year"), year},
        {QStringLiteral("cod"), cod}, {QStringLiteral("nom"), number(counts_.okpo, 4)}});
}

void ErrorLists::addInsuranceNumber(
    const QString& num_ins, const QString& name, const QString& cod, const QString& year, const QString& s_name)
{
    ++counts_.gps;
    pers_err_.append({{QStringLiteral("num_ins"), num_ins}, {QStringLiteral("name"), name}, {QStringLiteral("cod"), cod},
        {QStringLiteral("year"), year}, {QStringLiteral("s_name"), s_name}, {QStringLiteral("nom"), number(counts_.gps, 6)}});
}

void ErrorLists::addProfessionCode(
    const QString& cod_f, const QString& name, const QString& cod, const QString& year, const QString& s_name)
{
    ++counts_.codes;
    cods_err_.append({{QStringLiteral("cod_f"), cod_f}, {QStringLiteral("name"), name}, {QStringLiteral("cod"), cod},
        {QStringLiteral("year"), year}, {QStringLiteral("s_name"), s_name},
        {QStringLiteral("nom"), number(counts_.codes, 6)}});
}

void ErrorLists::close()
{
    comm_err_.close();
    pers_err_.close();
    cods_err_.close();
}

} // namespace territorial::exchange
