#pragma once

#include "organisation/state.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace kit {
class ProgramFolder;
}

namespace organisation {

// Identity of the installation: subject code + base-62 digits of
// 1000 × department + organisation, kept in serv_c.
class Installation {
public:
    using Subject = QPair<QString, QString>; // ind_t, name_t
    // reg_st1: takes the chosen subject into gccodt and name_ter.
    using ChooseSubject = std::function<void(const QList<Subject>&, State&)>;
    // reg_st2: takes the numbers into coddist and codorg.
    using ChooseNumbers = std::function<void(State&)>;

    static QString code(const QString& subject, int department, int organisation);
    // "78---05-012" (about box) or, with "--", "78--05-012" (change of registration).
    static QString registrationNumber(const QString& installationCode, const QString& separator);
    // Department and organisation of an installation code.
    static int department(const QString& installationCode);
    static int organisationNumber(const QString& installationCode);

    // The subjects of srf in code order (the order is kept in dbf\srf.idx).
    static QList<Subject> subjects(const QString& dbfFolder);

    // a_Start: leaves gccodpr, gccodt and name_ter set; on the first run asks
    // for the subject and the numbers and stores the new code in serv_c.
    static void a_Start(State& state, const QString& dbfFolder, const ChooseSubject& reg_st1,
        const ChooseNumbers& reg_st2);

    // The change of registration: every row of every del_o table whose code is
    // not empty gets the new installation code, and serv_c the code and region.
    // The tables are rewritten beside the live ones and swapped in together with
    // serv_c; on failure nothing has changed and the error is thrown.
    static void recode(const kit::ProgramFolder& folder, const QString& newCode, const QString& region);
};

} // namespace organisation
