#include "territorial/shell/exchange/error_lists.h"

#include <QDir>

namespace territorial::exchange {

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
    : comm_err_(dbfFolder, QStringLiteral("comm_err"))
    , pers_err_(dbfFolder, QStringLiteral("pers_err"))
    , cods_err_(dbfFolder, QStringLiteral("cods_err"))
{
}

void ErrorLists::addOkpo(const QString& okpo, const QString& s_name, const QString& year, const QString& cod)
{
    ++counts_.okpo;
    comm_err_.add({{QStringLiteral("okpo"), okpo}, {QStringLiteral("s_name"), s_name}, {QStringLiteral("year"), year},
        {QStringLiteral("cod"), cod}});
}

void ErrorLists::addInsuranceNumber(
    const QString& num_ins, const QString& name, const QString& cod, const QString& year, const QString& s_name)
{
    ++counts_.gps;
    pers_err_.add({{QStringLiteral("num_ins"), num_ins}, {QStringLiteral("name"), name}, {QStringLiteral("cod"), cod},
        {QStringLiteral("year"), year}, {QStringLiteral("s_name"), s_name}});
}

void ErrorLists::addProfessionCode(
    const QString& cod_f, const QString& name, const QString& cod, const QString& year, const QString& s_name)
{
    ++counts_.codes;
    cods_err_.add({{QStringLiteral("cod_f"), cod_f}, {QStringLiteral("name"), name}, {QStringLiteral("cod"), cod},
        {QStringLiteral("year"), year}, {QStringLiteral("s_name"), s_name}});
}

void ErrorLists::close()
{
    comm_err_.close();
    pers_err_.close();
    cods_err_.close();
}

} // namespace territorial::exchange
