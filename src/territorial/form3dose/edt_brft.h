#pragma once

#include "kit/form.h"
#include "territorial/form3dose/form3_tables.h"

#include <functional>

class QButtonGroup;
class QStackedWidget;

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// The forms the hub opens over its tables; edt_brft gives it form3Forms, and the
// hub's tests stand-ins that write what a user types.
struct Form3Forms {
    // The counts form, with the hub's n_form.
    std::function<void(Form3Tables&, State&, const QString& n_form)> pat_2;
    // The editor of tables 1000 to 2100: calculated (c_ri) or measured.
    std::function<void(Form3Tables&, State&, bool c_ri, const QString& n_form)> d31;
    // The editor of table 3000.
    std::function<void(Form3Tables&, State&)> d33;
    // The patients' dose reference.
    std::function<void(Form3Tables&, State&)> reference;
};

// "Заполнение отчетных формы №3-ДОЗ": the entry to form 3-DOZ of a passport from
// 2006. It creates the records the user asks for, drops those its editors leave
// empty, and rewrites the passport's met_dosf row however it is closed on an
// editable passport.
class EdtBrftForm : public kit::Form {
    Q_OBJECT
public:
    EdtBrftForm(State& state, const QString& dbfDir, kit::ReportLibrary& reports, Form3Forms forms,
                QWidget* parent = nullptr);

    Form3Tables& tables() { return tables_; }
    QButtonGroup* options() const { return options_; }
    QStackedWidget* stack() const { return stack_; }
    bool c_ri() const { return c_ri_; }
    bool pager() const { return pager_; }
    const QString& n_form() const { return n_form_; }

    void patients();
    void calculated();
    void measured();
    void nuclides();
    void reference();
    void print();

protected:
    void onLeave() override;

private:
    QWidget* optionPage(const QString& label, const QList<QWidget*>& buttons);
    // Runs the editor on the pair of a kind; drops the pair when the total at
    // position `total` of its row 18 (examinations 10, procedures 9) is 0 or below.
    void editPair(const QString& kind, const QString& heading, const QString& emptyLine, int total);
    // Drops the pair (or table 3000) whose total the editor left at 0 or below.
    void dropWhenEmpty(const QString& firstLine, const std::function<bool()>& empty, const std::function<void()>& drop);

    State& state_;
    kit::ReportLibrary& reports_;
    Form3Forms forms_;
    Form3Tables tables_;
    QButtonGroup* options_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    bool c_ri_ = false;
    bool pager_ = true;
    QString n_form_;
};

// Opens the tables of form 3-DOZ, runs the hub and closes them again.
void edt_brft(State& state, const QString& dbfDir, kit::ReportLibrary& reports);
// The forms of form 3-DOZ: counts, the editors of tables 1000 to 3000 and the dose reference.
Form3Forms form3Forms(kit::ReportLibrary& reports);

} // namespace territorial
