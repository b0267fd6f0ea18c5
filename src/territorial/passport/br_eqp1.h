#pragma once

#include "kit/form.h"

#include <memory>

class QPushButton;

namespace kit {
class ReportLibrary;
class RowGrid;
}

namespace territorial {

class EquipmentRegister;
struct State;

// "Перечень оборудования, содержащего ИИИ": the passport's kinds of equipment,
// the way down to their units. It owns the register's tables and state for the
// forms below it. Deleting a kind deletes its units and their sources.
class BrEqp1Form : public kit::Form {
    Q_OBJECT
public:
    // Without a report library the source-list prints stay disabled.
    BrEqp1Form(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QWidget* parent = nullptr);
    ~BrEqp1Form() override;

    kit::RowGrid* grid() const { return grid_; }
    EquipmentRegister& registerState() { return *reg_; }

private:
    void add();
    void remove();
    void refine();
    void refreshCodes();
    void refresh();
    void print();

    std::unique_ptr<EquipmentRegister> reg_;
    QString dbfDir_;
    kit::ReportLibrary* reports_;
    QString lastKind_;
    kit::RowGrid* grid_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* refine_ = nullptr;
};

void br_eqp1(State& state, const QString& dbfDir, kit::ReportLibrary* reports);

} // namespace territorial
