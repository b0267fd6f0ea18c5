#include "org_folder.h"

namespace org_testing {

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
