#pragma once

#include "kit/form.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"

#include <functional>

namespace kit {
class FieldBinder;
class ReportLibrary;
}

namespace territorial {

struct State;

// The forms the hub of the earlier form 3-DOZ opens over its tables; F3_Old
// gives it f3OldForms, and the hub's tests stand-ins that write what a user types.
struct F3OldForms {
    // The worksheet of an age group (g_age "1" or "2") with its caption suffix s_age.
    std::function<void(F3OldTables&, State&, const QString& g_age, const QString& s_age)> patient;
    // The grid of the row that state.gcstrf begins, captioned with nam_d.
    std::function<void(F3OldTables&, State&, const QString& nam_d)> br_dos3;
    // The mean individual annual doses.
    std::function<void(F3OldTables&, State&)> f3_info;
};

// "Составление/просмотр формы №3-ДОЗ": the earlier form 3-DOZ of a passport
// before 2006. On an editable passport it rebuilds row "10" as it opens and
// writes met_dosf as it is left; only its exit button leaves it.
class F3OldForm : public kit::Form {
    Q_OBJECT
public:
    F3OldForm(State& state, const QString& dbfDir, kit::ReportLibrary& reports, F3OldForms forms,
              QWidget* parent = nullptr);

    F3OldTables& tables() { return tables_; }
    bool butt_r() const { return butt_r_; }

    void children();
    void adults();
    void calculated();
    void measured();
    void reference();
    void print();
    void remove();

protected:
    void onLeave() override;

private:
    void worksheet(const QString& g_age, const QString& s_age);

    State& state_;
    kit::ReportLibrary& reports_;
    F3OldForms forms_;
    F3OldTables tables_;
    kit::FieldBinder* binder_ = nullptr;
    bool butt_r_ = false;
};

// Opens the tables of the earlier form 3-DOZ, runs its hub and closes them.
void F3_Old(State& state, const QString& dbfDir, kit::ReportLibrary& reports);
// The worksheet, the grid and the mean doses of this build.
F3OldForms f3OldForms();

} // namespace territorial
