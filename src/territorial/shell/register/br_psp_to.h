#pragma once

#include "territorial/shell/register/register_hooks.h"

#include "kit/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kit {
class ProgramFolder;
class TableModel;
}

namespace territorial {

struct State;
class OrgRegister;
class Program;

// The register of organisations: opens the register table, runs its form and
// puts the working-passport globals back when it closes.
void Br_PspTO(State& state, const kit::ProgramFolder& folder, const RegisterHooks& hooks);
// The register of the menu, in the running program.
void Br_PspTO(Program& program);

// The register's form over an open register; closes only through its own buttons.
class BrPspToForm : public kit::Form {
    Q_OBJECT
public:
    BrPspToForm(State& state, OrgRegister& reg, const kit::ProgramFolder& folder, const RegisterHooks& hooks,
                const QStringList& years, QWidget* parent = nullptr);

    // Form start: done flag cleared, cursor on a just created organisation.
    // False when the list is empty and the form must not open.
    bool start();

    // The register's current row as the grid shows it, -1 when none.
    int currentRow() const;

private:
    void choose();
    void details();
    void archive();
    void printList(bool byDate);
    void transfer();
    void deleteYear();
    void check();

    void viewChanged();
    void refresh(qint64 keepRecno = 0);
    void focusName(int row);
    bool isEmpty() const;

    State& state_;
    OrgRegister& reg_;
    const kit::ProgramFolder& folder_;
    RegisterHooks hooks_;
    bool l_exit_ = false;

    QComboBox* year_ = nullptr;
    QComboBox* type_ = nullptr;
    QLineEdit* territory_ = nullptr;
    QLineEdit* count_ = nullptr;
    kit::TableModel* rows_ = nullptr; // the register's view: the rows of its year under the type choice
    QTableView* grid_ = nullptr;
};

} // namespace territorial
