#pragma once

#include "kit/form.h"
#include "territorial/form1dose/staff_rules.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTableView;

namespace dbf {
class Table;
}

namespace kit {
class DateBox;
class FieldBinder;
class TableModel;
}

namespace territorial {

struct State;

// "Сведения о персонале": one staff member, the current row of `person` (and,
// in the current layout, his current row of `pers_1`). No close box; left only
// through its exit button, which stores the choices or deletes an unfinished member.
class PersEd : public kit::Form {
    Q_OBJECT
public:
    struct Tables {
        dbf::Table& person;
        dbf::Table* pers_1 = nullptr; // current layout
        dbf::Table* pdv = nullptr;    // current layout: the dictionary
        QString dbfDir;
    };
    PersEd(State& state, Tables tables, StaffLayout layout, int n_gr_ext, int n_gr_int, QWidget* parent = nullptr);

    // The exit deleted the staff member.
    bool deleted() const { return deleted_; }

protected:
    bool canLeave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDoses(QGridLayout* grid, int row, bool external);
    void showSpinners();
    void limitGroup(bool external);
    // The checks of the name, birth date and insurance number boxes when left;
    // false when the box refused and kept the focus.
    bool leaveBox(QWidget* box);
    bool leaveName();
    bool leaveBirthDate();
    void leaveInsuranceNumber();
    void refocus(QWidget* box);
    void takeFromDictionary();

    State& state_;
    Tables t_;
    StaffLayout layout_;
    bool editable_;
    int n_gr_ext_;
    int n_gr_int_;
    bool deleted_ = false;
    bool refocusing_ = false;

    kit::FieldBinder* binder_ = nullptr;
    kit::FieldBinder* profession_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* name_ = nullptr;
    kit::DateBox* birth_ = nullptr;
    QLineEdit* numIns_ = nullptr;
    QButtonGroup* status_ = nullptr;
    QList<QCheckBox*> kinds_;
    QComboBox* sex_ = nullptr;
    QComboBox* group_ = nullptr;
    QComboBox* prof_ = nullptr;
    QCheckBox* idkExt_ = nullptr;
    QCheckBox* idkInt_ = nullptr;
    QSpinBox* extGr_ = nullptr;
    QSpinBox* intGr_ = nullptr;
    QLabel* extLabel_ = nullptr;
    QLabel* intLabel_ = nullptr;
    kit::TableModel* dictionary_ = nullptr;
    QTableView* dictionaryView_ = nullptr;
};

} // namespace territorial
