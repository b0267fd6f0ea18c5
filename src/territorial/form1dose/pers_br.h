#pragma once

#include "dbf/table.h"
#include "kit/form.h"
#include "territorial/form1dose/staff_rules.h"

class QPushButton;
class QStatusBar;
class QTableView;

namespace kit {
class ReportLibrary;
}

namespace shared {
class PersonGrid;
}

namespace territorial {

struct State;

// "Список персонала": the staff of the working passport in name order, in the
// current layout with their profession rows, in the earlier one without. No
// close box; its exit refuses while a name is empty.
class PersBr : public kit::Form {
    Q_OBJECT
public:
    // reports: where "dbf\pers_err.sab" prints; none in tests that print nothing.
    PersBr(State& state, const QString& dbfDir, StaffLayout layout, kit::ReportLibrary* reports,
           QWidget* parent = nullptr);

    QTableView* grid() const;

protected:
    bool canLeave() override;

private:
    void add();
    void remove();
    void edit();
    void checkInsuranceNumbers();
    void openEditor();

    State& state_;
    QString dbfDir_;
    StaffLayout layout_;
    kit::ReportLibrary* reports_;
    int n_gr_ext_ = 0;
    int n_gr_int_ = 0;
    dbf::Table pdv_;
    dbf::Table pers_1_;
    dbf::Table person_;
    shared::PersonGrid* grid_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* edit_ = nullptr;
};

// The list with the status bar off.
void Pers_Br(State& state, const QString& dbfDir, StaffLayout layout, kit::ReportLibrary* reports,
             QStatusBar* statusBar = nullptr);

} // namespace territorial
