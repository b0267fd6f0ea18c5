/*
 * Makes the installation code, takes it apart for display, and sets it up on the first start.
 * a_StrtC works on the single record of serv_C and calls the two choosers only while cod there is
 * blank.
 */
#include "territorial/shell/installation.h"

#include "shared/catalogue.h"
#include "shared/base62.h"

#include "dbf/table.h"

#include <QDir>

#include <algorithm>

namespace territorial {

namespace {

QString tablePath(const QString& dbfFolder, const QString& name)
{
    return shared::Catalogue::tableFile(dbfFolder, name);
}

} // namespace

QString Installation::code(const QString& subject, int district)
{
    // District 5 gives 46005, which is bY1 in base 62, so subject 05 becomes 05bY1. From 46000 to
    // 46045 the number has three digits, which registrationNumber relies on.
    return subject + shared::wrk1062(46000 + clampDistrict(district));
}

int Installation::clampDistrict(int district)
{
    return std::clamp(district, 0, 45);
}

QString Installation::registrationNumber(const QString& installationCode)
{
    // For 05bY1 the last three characters give 46005, less 46000 is 5, shown as "05-5   (05bY1)".
    // A number below 46000 is shown unchanged.
    int n = shared::wrk6210(installationCode.right(3)).toInt();
    if (n >= 46000)
        n -= 46000;
    return installationCode.left(2) + u'-' + QString::number(n) + QStringLiteral("   (") + installationCode + u')';
}

void Installation::a_StrtC(State& state, const QString& dbfFolder, const ChooseSubject& first_In,
    const ChooseDistrict& first_NC)
{
    dbf::Table serv_c = dbf::Table::open(tablePath(dbfFolder, QStringLiteral("serv_C")));
    if (!serv_c.first())
        serv_c.appendBlank();
    state.gccodpr = serv_c.text(u"cod").trimmed();
    if (state.gccodpr.isEmpty()) {
        QList<Subject> subjects;
        {
            // The block ends srf's life before the choosers run, so the table is not held while
            // the user decides.
            dbf::Table srf = dbf::Table::open(tablePath(dbfFolder, QStringLiteral("srf")));
            for (bool ok = srf.first(); ok; ok = srf.next())
                subjects.append({srf.trimmedText(u"ind_t"), srf.trimmedText(u"name_t")});
        }
        // Starting values for the choosers; one that changes nothing leaves subject 00 and
        // district 0.
        state.gccodt = QStringLiteral("00");
        state.codorg = 0;
        state.name_ter.clear();
        first_In(subjects, state);
        first_NC(state);
        state.codorg = clampDistrict(state.codorg);
        state.gccodpr = code(state.gccodt, state.codorg);
        serv_c.setValue(u"cod", state.gccodpr);
        serv_c.setValue(u"region", state.name_ter);
    }
    // Read back from the table on both paths, so a later start and the first one get the name from
    // the same place.
    state.name_ter = serv_c.text(u"region").trimmed();
    serv_c.close();
}

} // namespace territorial
