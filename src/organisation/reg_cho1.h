#pragma once

#include "kit/form.h"
#include "kit/program_folder.h"

#include "organisation/installation.h"
#include "organisation/state.h"

class QLineEdit;
class QStackedWidget;
class QTableView;

namespace kit {
class ClampedSpinBox;
}

namespace organisation {

// The change of registration: new subject, department and organisation; on a
// change recodes the database and tells the caller to end the program.
class Reg_cho1 : public kit::Form {
    Q_OBJECT
public:
    Reg_cho1(State& state, const kit::ProgramFolder& folder, QWidget* parent = nullptr);

    // True when the database was recoded: the program must end.
    bool changed() const { return changed_; }

    kit::ClampedSpinBox* department() const { return department_; }
    kit::ClampedSpinBox* organisation() const { return organisation_; }
    QTableView* subjects() const { return subjects_; }

private:
    void confirm();
    void takeSubject();
    void showSubject();

    State& state_;
    kit::ProgramFolder folder_;
    QList<Installation::Subject> list_;
    QString subject_;
    QString region_;
    bool changed_ = false;

    QStackedWidget* pages_ = nullptr;
    QLineEdit* subjectCode_ = nullptr;
    QLineEdit* subjectName_ = nullptr;
    kit::ClampedSpinBox* department_ = nullptr;
    kit::ClampedSpinBox* organisation_ = nullptr;
    QTableView* subjects_ = nullptr;
};

} // namespace organisation
