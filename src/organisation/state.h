#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace organisation {

// The program's globals under their own names and its pick lists. Owned by the
// program object and handed by reference; a fresh State is a fresh program.
struct State {
    QDate idate;        // the day of the start
    int gncurryear = 0; // its year

    // The installation code (5) at menu level; the code (12) of the
    // organisation-year an operation of the register works on.
    QString gccodpr;
    QString gccodt = QStringLiteral("00"); // subject code
    int coddist = 0; // department number, while a registration form is open
    int codorg = 1;  // organisation number, likewise
    QString name_ter; // name of the subject of the Federation

    QString gnyearw; // working year, four characters
    QString gctype;  // type letter of the organisation-year: "m" or "c"
    QString gcstrf;  // passport key: year + code
    bool glarch = false;
    bool glyeare = false; // the organisation-year may be edited
    QString sh_name;      // short name followed by one blank
    QString name_w1;      // heading line of an organisation-year's forms

    int gnfin = 3; // start-loop code, and the done flag of some forms
    QString str_newo; // year and short name of an organisation just created
    int num_recf = 0;
    int num_recf1 = 0;

    bool gm3 = false;  // the integrity check failed: no organisation pad
    bool gm11 = false; // likewise: no backup, no change of registration
    bool gm31 = false;

    // Held by the register while it is open.
    QString gccodpr_old;
    QStringList arryear;

    // Pick lists.
    QStringList arrmf1 = {QStringLiteral("все "), QStringLiteral("муж."), QStringLiteral("жен.")};
    QStringList arrmf = {QStringLiteral("муж."), QStringLiteral("жен.")};
    QStringList arrgr = {QStringLiteral("гр. А"), QStringLiteral("гр. Б")};
    QStringList arrgra = {QStringLiteral("гр. А"), QStringLiteral("гр. Б"), QStringLiteral("гр. 3"), QStringLiteral("гр. 4")};
};

// Declares the globals afresh, pick lists filled.
inline void Pr_Publ(State& state) { state = State{}; }

} // namespace organisation
