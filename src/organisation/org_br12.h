#pragma once

#include "kit/form.h"

#include "dbf/table.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace kit {
class ProgramFolder;
class ReportLibrary;
class TableModel;
}

namespace organisation {

struct State;
class OrgRegister;

// Org_Br12: opens the register's tables, runs its form, puts the globals back.
void Org_Br12(State& state, const kit::ProgramFolder& folder, kit::ReportLibrary& reports);

// Org_Del: two questions, then the organisation-year's rows go; true when deleted.
bool Org_Del(State& state, OrgRegister& reg, dbf::Table& common);

// The register form over the open register and cards.
class OrgBr12Form : public kit::Form {
    Q_OBJECT
public:
    // The register's open card table `common` is handed to the forms it opens.
    OrgBr12Form(State& state, OrgRegister& reg, dbf::Table& common, const kit::ProgramFolder& folder,
                kit::ReportLibrary& reports, QWidget* parent = nullptr);

    // False when the year shows no row: the form must not open.
    bool start();
    QTableView* grid() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void take(bool hubOrCard);
    void comeBack();
    void forms();
    void card();
    void remove();
    void archive();
    void copy();
    void yearChanged();
    void refresh();
    void seekCurrent();
    void focusRow(int row);
    bool isEmpty() const;

    State& state_;
    OrgRegister& reg_;
    dbf::Table& common_;
    const kit::ProgramFolder& folder_;
    kit::ReportLibrary& reports_;
    QString kept_;

    QComboBox* year_ = nullptr;
    QLineEdit* count_ = nullptr;
    kit::TableModel* rows_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace organisation
