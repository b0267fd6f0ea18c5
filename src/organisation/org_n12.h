#pragma once


#include "kit/form.h"

#include "dbf/table.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kit {
class ProgramFolder;
class ReportLibrary;
}

namespace organisation {

struct State;

// Org_N12: the new organisation, its card, then the register on it.
void Org_N12(State& state, const kit::ProgramFolder& folder, kit::ReportLibrary& reports);

// The form of a new organisation-year: year, kind and short name. On "В в о д"
// it writes the card (left open in `common` for the card) and the register row.
class Org_n12 : public kit::Form {
    Q_OBJECT
public:
    Org_n12(State& state, dbf::Table& common, const QString& dbfDir, QWidget* parent = nullptr);

    bool created() const { return created_; }

protected:
    void done(int result) override;

private:
    void enter();

    State& state_;
    dbf::Table& common_;
    QString dbfDir_;
    bool created_ = false;
    bool closed_ = false;
    QComboBox* year_ = nullptr;
    QRadioButton* medical_ = nullptr;
    QLineEdit* name_ = nullptr;
};

} // namespace organisation
