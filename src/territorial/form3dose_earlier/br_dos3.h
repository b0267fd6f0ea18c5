#pragma once

#include "kit/form.h"
#include "territorial/form3dose_earlier/calc00.h"

#include <QColor>

#include <functional>

class QLineEdit;
class QTabWidget;

namespace dbf {
class Table;
}

namespace kit {
class FieldBinder;
class NumberEdit;
}

namespace territorial {

struct State;

// "Форма №3-ДОЗ  <year> год  <nam_d>": one row of the earlier form 3-DOZ as the
// paper form lays it out, on three pages: procedures, collective doses and the
// means per procedure, coloured against the limits. Every cell is written as
// its box is left; nothing is asked on closing.
class BrDos3Form : public kit::Form {
    Q_OBJECT
public:
    // `wrk1` holds rows in the layout of dos3o, indexed on year+cod+typ+age; the
    // form works on the first row whose key begins with state.gcstrf. `limits`
    // stands on its first row (none: nothing is coloured).
    BrDos3Form(dbf::Table& wrk1, const dbf::Table* limits, const State& state, const QString& nam_d,
               QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    const Calc00& totals() const { return totals_; }
    QLineEdit* mean(int j, int k) const { return means_[j - 1][k - 1]; }
    QColor colour(int j, int k) const { return colours_[j - 1][k - 1]; }
    bool locdos() const { return locdos_; }

    // "Всего:": the totals afresh, without means.
    void calc();
    // The page of means: totals, means and warnings, then the colours.
    void calc3();

    // Opens the warning about red means (tests put their own).
    std::function<void()> warn;

private:
    QWidget* countsPage();
    QWidget* dosesPage();
    QWidget* meansPage();
    void showTotals();

    dbf::Table& wrk1_;
    const dbf::Table* limits_;
    const State& state_;
    bool editable_;
    kit::FieldBinder* binder_ = nullptr;
    QTabWidget* pages_ = nullptr;
    Calc00 totals_;
    QString texts_[8][7];
    QColor colours_[7][6];
    QLineEdit* means_[8][7] = {};
    kit::NumberEdit* procedureTotals_[8][7] = {}; // row 8: by kind; [j][6] unused on page 1
    kit::NumberEdit* doseTotals_[8][7] = {};
    kit::NumberEdit* examinationsTotal_ = nullptr;
    kit::NumberEdit* prophylacticTotal_ = nullptr;
    bool locdos_ = false;
};

void br_dos3(dbf::Table& wrk1, const dbf::Table* limits, const State& state, const QString& nam_d);

} // namespace territorial
