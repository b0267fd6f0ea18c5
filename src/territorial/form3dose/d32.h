#pragma once

#include "dbf/table.h"
#include "kit/form.h"
#include "territorial/form3dose/nuclide_rules.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace kit {
class FieldBinder;
class NumberEdit;
class ReportLibrary;
}

namespace territorial {

class Form3Tables;
struct State;

// "Радионуклидные исследования и эффективные дозы (табл. 3000 формы №3-ДОЗ)":
// the passport's record of table 3000 on three pages, counts, doses and the
// means of one examination. On an editable passport the totals are stored
// however it is left.
class D32Form : public kit::Form {
    Q_OBJECT
public:
    D32Form(Form3Tables& tables, const State& state, kit::ReportLibrary& reports, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    const NuclideMeans& means() const { return means_; }
    double max_D() const;
    QLineEdit* mean(int row, int k) const { return means_boxes_[row - 1][k - 1]; }

    void calc1();
    void calc2();
    void calculateDoses(); // "Расчет доз"
    void showMeans();      // the means with their messages, then the colours
    void colour();
    void printMeans();

protected:
    void onLeave() override;

private:
    QWidget* page(int number);
    void pageChanged(int index);

    Form3Tables& tables_;
    const State& state_;
    kit::ReportLibrary& reports_;
    bool editable_;
    dbf::Table sdr_;
    kit::FieldBinder* binder_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLabel* thresholdLabel_ = nullptr;
    kit::NumberEdit* threshold_ = nullptr;
    NuclideMeans means_;
    QLineEdit* means_boxes_[NuclideRules::rows][NuclideRules::kinds] = {};
    int page_n_ = 1;
};

void d32(Form3Tables& tables, const State& state, kit::ReportLibrary& reports);

} // namespace territorial
