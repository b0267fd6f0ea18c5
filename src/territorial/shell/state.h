#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace territorial {

// The program's globals, one member each under its own name. Owned by the
// program object and handed by reference to every operation; a fresh State is a
// fresh program (nothing of it lives at namespace level).
struct State {
    // Working passport. At menu level gccodpr is the installation code (5
    // characters); while the register has a passport open it is that passport's
    // code (12) and gccodpr_old keeps the installation code.
    QString gccodpr;
    QString gcstrf;   // passport key: year (4) + passport code (12)
    QString gnyearw;  // working year, four characters
    bool glyeare = false; // the open passport may be edited (not archived)
    QString gctype;   // type letter of the open passport: "m" or "c"
    bool glarch = false;
    QString sh_name;  // short name of the open organisation followed by one blank
    QString name_w1;  // heading line of the forms of an open passport

    // Start-loop code and done flag of some forms (see EndPRG).
    int gnfin = 3;

    QString gcwhat = QStringLiteral("c"); // the program's kind
    bool copy_pco = true;
    QString str_newo; // year and short name of a just created organisation

    QDate idate;        // the day of the start
    int gncurryear = 0; // its year

    bool gm3 = false;  // the integrity check failed: only service and help pads
    bool gm11 = false; // never set in this program

    QString name_ter; // name of the subject of the Federation
    QString g_pass;   // text taken by the password dialog
    QString g_typ;    // the register's type filter

    QString p_bl = QStringLiteral("        "); // shown for a mean dose without procedures
    QStringList arrs = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("21"),
        QStringLiteral("22"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};

    // First start only: subject code chosen and district number.
    QString gccodt = QStringLiteral("00");
    int codorg = 0;

    // Held by the register while it is open.
    bool new_f = false;      // report year from 2006: current layouts
    QString gccodpr_old;     // installation code while a passport is open
    int num_recf = 0;
};

// Declares the globals afresh: every one at its value before the start (p_bl
// eight blanks, arrs the ten column codes, gnfin 3).
void Pr_Publ(State& state);

// Resets the working passport at menu level.
void Init_vD(State& state);

} // namespace territorial
