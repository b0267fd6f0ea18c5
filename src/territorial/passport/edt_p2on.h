#pragma once

#include "dbf/table.h"
#include "kit/form.h"
#include "kit/table_model.h"

class QTabWidget;

namespace kit {
class FieldBinder;
class RowFrame;
class RowGrid;
}

namespace territorial {

struct State;

// "2. Характеристика организации как потенциального источника радиоактивного
// загрязнения  окружающей среды": emissions, discharges, the zone's dose rate
// and activities, and the foods of the observation zone, each page enabled by
// its flag of section 02. No close box; "Выход" runs the checks of the pages
// whose flags are set.
class EdtP2onForm : public kit::Form {
    Q_OBJECT
public:
    enum Page { Emissions, Discharges, DoseRate, SanitaryZone, ObservationZone, Foods };

    EdtP2onForm(State& state, const QString& dbfDir, QWidget* parent = nullptr);
    ~EdtP2onForm() override;

    QTabWidget* pages() const { return pages_; }
    kit::RowGrid* grid(Page page) const;

protected:
    bool canLeave() override;

private:
    QWidget* doseRatePage();
    kit::RowGrid* nuclideGrid(dbf::Table& table, Page page, QList<kit::GridColumn> columns, bool listedOnly);
    void showPage(int page);
    QList<QVariantMap> rowsOf(Page page) const;
    bool fail(Page page, int row, const QString& field, const QStringList& message);
    bool ratiosAgree(Page page);

    State& state_;
    bool flags_[4] = {};
    dbf::Table common_;
    dbf::Table tables_[6];
    kit::RowGrid* grids_[6] = {};
    QStringList nuclides_;
    QTabWidget* pages_ = nullptr;
    kit::RowFrame* frame_ = nullptr;
    kit::FieldBinder* doseRate_ = nullptr;
};

void edt_p2on(State& state, const QString& dbfDir);

// The food of a row of obs_zn2 by its n_type 1 to 8 ("Молоко"...); empty for another code.
QString foodName(int n_type);

} // namespace territorial
