#include "org_folder.h"

#include "mkdata/data_folder.h"

#include "dbf/table.h"

#include <QDir>

namespace org_testing {

OrgFolder::OrgFolder()
{
    QDir root(dir_.path());
    for (const char16_t* sub : {u"dbf", u"tmp", u"archive", u"wrk"})
        root.mkpath(QString::fromUtf16(sub));
    mkdata::buildDbfFolder(dataFolders(), dbf());
}

QStringList OrgFolder::dataFolders()
{
    const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
    return {source + QStringLiteral("/data/common"), source + QStringLiteral("/data/organisation")};
}

QList<QVariantMap> OrgFolder::rows(const QString& table) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    QList<QVariantMap> out;
    for (bool ok = t.first(); ok; ok = t.next())
        out.append(t.record());
    return out;
}

void OrgFolder::append(const QString& table, const QVariantMap& row) const
{
    dbf::Table t = dbf::Table::open(file(table + QStringLiteral(".dbf")));
    t.append(row);
}

void OrgFolder::registerInstallation(const QString& code) const
{
    append(QStringLiteral("serv_c"), {{QStringLiteral("cod"), code}, {QStringLiteral("region"), QStringLiteral("г. Санкт-Петербург")}});
}

QVariantMap row(const QString& year, const QString& cod, QVariantMap more)
{
    more[QStringLiteral("year")] = year;
    more[QStringLiteral("cod")] = cod;
    return more;
}

} // namespace org_testing
