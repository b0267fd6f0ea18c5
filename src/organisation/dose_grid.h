#pragma once

#include "kit/form.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace dbf {
class Table;
}

namespace kit {
class RowGrid;
}

namespace organisation {

struct State;

// The kind of dose a grid takes: external (d_ext, idk_ext) or internal (d_int, idk_int).
enum class DoseKind { External, Internal };

// Whether a person takes part in the grid of a kind: its dose is determined by
// individual control or by another method.
bool listedFor(const dbf::Table& person, DoseKind kind);

// Restricts a person table to the rows meeting `listed`. Set this way, the
// filter does not walk the rows before the organisation-year's to find its first.
void restrictPersons(dbf::Table& person, std::function<bool(const dbf::Table&)> listed);

// The lines of the warning about a dose typed in a grid; empty when none
// (exactly -1, or from 0.1 up to 20).
QStringList doseWarning(double dose);

// The closing pass of a dose grid over the persons listed (the table's filter
// within the organisation-year): a negative dose of the grid's kind becomes -1,
// d_sum follows from both doses, and the dose goes into dose1 of the person's
// period row, appended when missing. `periods` is null for the citizens, whose
// grids write no period row: the period tables are keyed like the staff and
// hold the staff's doses.
void closeDoseGrid(dbf::Table& person, DoseKind kind, dbf::Table* periods, const QString& year, const QString& cod);

// dos_ext, dos_int: the doses of one kind of the listed persons, staff or
// citizens, of the organisation-year.
class DoseGrid : public kit::Form {
    Q_OBJECT
public:
    DoseGrid(const State& state, dbf::Table& person, DoseKind kind, dbf::Table* periods, QWidget* parent = nullptr);
    ~DoseGrid() override;

    kit::RowGrid* grid() const { return grid_; }

public Q_SLOTS:
    // Escape: closes an editable grid without the closing pass.
    void reject() override;

private:
    void cellLeft(int row);

    const State& state_;
    dbf::Table& person_;
    kit::RowGrid* grid_ = nullptr;
    int doseColumn_ = 1;
};

// IDK_Inf: kind "1" external, "2" internal; persons "c" staff (person), "a"
// citizens (person_a). Opens the grid over the persons whose dose of that kind
// is determined, or says that there are none.
void IDK_Inf(const State& state, const QString& dbfDir, QStringView kind, QStringView persons);

} // namespace organisation
