#pragma once

#include "kit/form.h"

#include <QString>

class QStatusBar;

namespace dbf {
class Table;
}

namespace organisation {

struct State;

// Cal_132: on an editable organisation-year the totals of the counted citizens
// written into the card (`common`, the register's open table), all 0 when none
// is counted; nothing on an archived one. The status bar is off meanwhile.
void Cal_132(const State& state, const QString& dbfDir, dbf::Table& common, QStatusBar* statusBar);

// The mean individual dose of the citizens' totals as edt_f2 shows it (ds_sr):
// 1000 × col_aa / pers_aa, 0 without citizens.
double citizensMean(const dbf::Table& common);

// edt_f2: the citizens' totals of the card, read-only.
class Edt_f2 : public kit::Form {
    Q_OBJECT
public:
    Edt_f2(const State& state, dbf::Table& common, QWidget* parent = nullptr);
};

// The hub's "Дозы аварийного облучения граждан ": Cal_132, then edt_f2.
void citizensDoseTotals(const State& state, const QString& dbfDir, dbf::Table& common);

} // namespace organisation
