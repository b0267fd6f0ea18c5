#pragma once

#include "kit/form.h"

#include "dbf/table.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kit {
class NumberEdit;
class ReportLibrary;
class RowGrid;
} // namespace kit

namespace organisation {

struct State;
class OrgRegister;

// "Гр. А", "Гр. Б", "Гр. 3", and "Гр. 4" for any other code.
QString Serv_11(const QString& group);

// The staff of every organisation of the register's year in one table,
// narrowed by sex and a dose range; cells typed into are stored as typed, for
// archived organisations too.
class PrsAllForm : public kit::Form {
    Q_OBJECT
public:
    // `person` is open on its index, `common` is the register's.
    PrsAllForm(State& state, OrgRegister& reg, dbf::Table& person, dbf::Table& common, kit::ReportLibrary& reports,
        QWidget* parent = nullptr);

    kit::RowGrid* grid() const { return grid_; }

    // Each time a sex is chosen or a bound box is left.
    void filter();
    void repeatedNames();
    void removeRow();
    void organisation();
    void print();

protected:
    bool canLeave() override;

private:
    void showCount();

    State& state_;
    OrgRegister& reg_;
    dbf::Table& person_;
    dbf::Table& common_;
    kit::ReportLibrary& reports_;
    QComboBox* sex_;
    kit::NumberEdit* low_;
    kit::NumberEdit* high_;
    QLineEdit* count_;
    kit::RowGrid* grid_;
    QPushButton* delete_;
};

// Prs_All: the register's staff summary over `person` of the year.
void Prs_All(State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports);

} // namespace organisation
