#pragma once

#include "kit/form.h"

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace organisation {

struct State;

// The display values of the passport dose table.
struct PassportDoses {
    int d_per = 0;     // head count of groups A and B
    double da_sr = 0;  // mean individual dose of group A, mSv/year
    double db_sr = 0;  // of group B
    double dab_sr = 0; // of both
    double d_col = 0;  // collective dose of both, man-Sv
};

// Cal_121: the totals of groups A and B of the counted staff written into the
// card (`common`, the register's open table), on an archived organisation-year
// too, and the display values.
PassportDoses Cal_121(const State& state, const QString& dbfDir, dbf::Table& common);

// The print of the passport dose table through F1_Psp: the header with the
// card as it stands and the display values.
void printPassportDoses(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                        const PassportDoses& doses);

// edt_f1n: the card's staff totals and the display values, read-only, and their print.
class Edt_f1n : public kit::Form {
    Q_OBJECT
public:
    Edt_f1n(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
            const PassportDoses& doses, QWidget* parent = nullptr);
};

// The hub's "Таблица в радиационно-гигиенический паспорт": Cal_121, then edt_f1n.
void passportDoseTable(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports);

} // namespace organisation
