#pragma once

#include "kit/form.h"

#include <functional>

class QTabWidget;

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// "Составление обобщенной формы №3-ДОЗ": the summary's organisation card on
// `wrkf3`, and the summary rows of Dos3oy and peopleoy opened from its buttons.
// No command of the program opens it yet.
class F3ComForm : public kit::Form {
    Q_OBJECT
public:
    // `wrkf3` stands on the card row; `limits` (dos3_m on its first row) may be
    // none: the grid then colours nothing.
    F3ComForm(dbf::Table& wrkf3, const dbf::Table* limits, State& state, const QString& dbfDir,
              kit::ReportLibrary& reports, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    void calculated();
    void measured();
    void population();
    void print();

    // The grid and the population form (tests put stand-ins).
    std::function<void(dbf::Table& rows, const QString& nam_d)> grid;
    std::function<void(dbf::Table& people, dbf::Table& rows)> peopleForm;

private:
    void rowGrid(const QString& codes, const QString& nam_d);

    dbf::Table& wrkf3_;
    const dbf::Table* limits_;
    State& state_;
    QString dbfDir_;
    kit::ReportLibrary& reports_;
    QTabWidget* pages_ = nullptr;
};

// Runs the form on the card row of `wrkf3`; its grid reads dos3_m when the folder has it.
void f3_com(dbf::Table& wrkf3, State& state, const QString& dbfDir, kit::ReportLibrary& reports);

} // namespace territorial
