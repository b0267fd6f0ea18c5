#pragma once

#include <QString>

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// What of a passport decides the template of its print.
struct PassportKind {
    bool medical = false;   // type letter "m"
    bool accidents = false; // at least one accident
    bool classes = false;   // class_1 + class_2 + class_3 above 0
    bool zone = false;      // sz_yn or oz_yn
};

// psp_md to psp_md3 for a medical organisation, psp_cm to psp_cm3 for another one
// without zone data, psp_cm4 for one with zone data whatever its accidents and classes.
QString passportTemplate(const PassportKind& kind);

// "Печать паспорта": the working passport's header and print tables, then its template,
// whose name it returns. The texts 4, 6 and 7 print their default texts while empty;
// the card is not changed.
QString printPassport(const State& state, const QString& dbfDir, kit::ReportLibrary& reports);

// "Печать": the office's conclusion on the working passport (template zakl).
void printConclusion(const State& state, const QString& dbfDir, kit::ReportLibrary& reports);

} // namespace territorial
