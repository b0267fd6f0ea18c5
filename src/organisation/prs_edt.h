#pragma once

#include "kit/form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace dbf {
class Table;
}

namespace kit {
class CheckedBoxes;
class DateBox;
class FieldBinder;
}

namespace organisation {

struct PersonKind;
struct State;

// prs_edt1 "Сведения о персонале" and prs_edt2 "Сведения о гражданах": one
// person, the current row of the person table the list hands over (and, for
// the staff, his current pers_1 row). The boxes write when left; the choices
// are written by the exit button, which deletes an unfinished person on a Yes.
class PrsEdt : public kit::Form {
    Q_OBJECT
public:
    PrsEdt(const State& state, dbf::Table& person, dbf::Table* pers_1, const PersonKind& kind, QWidget* parent = nullptr);
    ~PrsEdt() override;

    bool deleted() const { return deleted_; }

protected:
    bool canLeave() override;

private:
    QWidget* choices();
    void addMethods(QGridLayout* grid, int row, bool external);
    // The check of a box being left: the box that keeps the focus, or nullptr.
    QWidget* leaveBox(QWidget* box);
    QWidget* leaveName();
    void leaveBirthDate();
    void leaveInsuranceNumber();
    void leaveProfessionCode();
    void deletePerson();
    void store();
    QString kinds() const;

    const State& state_;
    dbf::Table& person_;
    dbf::Table* pers_1_;
    const PersonKind& kind_;
    bool editable_;
    bool deleted_ = false;

    kit::FieldBinder* binder_ = nullptr;
    kit::FieldBinder* profession_ = nullptr;
    kit::CheckedBoxes* checks_ = nullptr;
    QLineEdit* name_ = nullptr;
    kit::DateBox* birth_ = nullptr;
    QLineEdit* numIns_ = nullptr;
    QLineEdit* codF_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* group_ = nullptr;
    QButtonGroup* status_ = nullptr;
    QButtonGroup* document_ = nullptr;
    QButtonGroup* exposure_ = nullptr;
    QList<QCheckBox*> kinds_;
    QCheckBox* idkExt_ = nullptr;
    QCheckBox* otherExt_ = nullptr;
    QCheckBox* idkInt_ = nullptr;
    QCheckBox* otherInt_ = nullptr;
};

} // namespace organisation
