#pragma once

#include "kit/form.h"
#include "territorial/form3dose/mean_texts.h"

#include <functional>

class QPushButton;
class QTabWidget;
class QTableView;

namespace kit {
class ReportLibrary;
}

namespace territorial {

class CellGridModel;
class Form3Tables;
struct State;

// "Форма №3-ДОЗ. Процедуры, исследования и дозы пациентов": one pair of tables
// 1000/1100 (calculated) or 2000/2100 (measured) on three pages, counts, doses
// and means, the hub's records positioned before it opens. Only its exit button
// leaves it; on an editable passport the totals are stored on the way out.
class D31Form : public kit::Form {
    Q_OBJECT
public:
    // `calculated` is the hub's c_ri, `heading` its n_form.
    D31Form(Form3Tables& tables, const State& state, bool calculated, const QString& heading,
            kit::ReportLibrary& reports, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QTableView* grid(int page) const; // pages 1 to 3
    const MeanTexts& means() const { return means_; }
    int page_n() const { return page_n_; }
    bool locdos() const { return locdos_; }

    void calc1(); // count totals
    void calc2(); // dose totals and row 19
    void calc3(); // the means with their messages, then the marking
    void cordos();
    void printMeans();

    // Opens the warning about red means (tests put their own).
    std::function<void()> warn;

protected:
    void onLeave() override;

private:
    QWidget* page(int number, const QString& title, CellGridModel* model);
    void pageChanged(int page);
    void recompute(int page);

    Form3Tables& tables_;
    const State& state_;
    bool calculated_;
    bool editable_;
    kit::ReportLibrary& reports_;
    MeanTexts means_;
    CellGridModel* models_[3] = {};
    QTableView* grids_[3] = {};
    QTabWidget* pages_ = nullptr;
    QPushButton* correction_ = nullptr;
    QPushButton* print_ = nullptr;
    int page_n_ = 1;
    bool locdos_ = false;
};

void d31(Form3Tables& tables, const State& state, bool calculated, const QString& heading, kit::ReportLibrary& reports);

} // namespace territorial
