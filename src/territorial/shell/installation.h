#pragma once

#include "territorial/shell/state.h"

#include <QList>
#include <QString>

#include <functional>

namespace territorial {

struct Subject {
    QString code; // ind_t
    QString name; // name_t
};

// Identity of the installation: the subject of the Federation and the district
// of the office, kept in serv_C, from which the installation code is made.
class Installation {
public:
    // First_In: takes the chosen code and name into gccodt and name_ter.
    using ChooseSubject = std::function<void(const QList<Subject>&, State&)>;
    // First_NC: takes the district number into codorg.
    using ChooseDistrict = std::function<void(State&)>;

    // a_StrtC: leaves the installation code in gccodpr and the subject's name in
    // name_ter; on the first start (no code yet) asks for both through the two
    // choosers and stores them. Throws dbf::Error on a missing or damaged table.
    static void a_StrtC(State& state, const QString& dbfFolder, const ChooseSubject& first_In,
        const ChooseDistrict& first_NC);

    // The subject code followed by the base-62 digits of 46000 + district.
    static QString code(const QString& subject, int district);
    // A typed district number taken into 0 to 45.
    static int clampDistrict(int district);
    // The registration number shown by the about box: "05-5   (05bY1)".
    static QString registrationNumber(const QString& installationCode);

    static QString defaultPostOfDoctor() { return QStringLiteral("Главный государственный санитарный врач "); }
};

} // namespace territorial
