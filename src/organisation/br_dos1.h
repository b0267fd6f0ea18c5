#pragma once

#include "kit/form.h"

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class RowGrid;
}

namespace organisation {

struct State;

// The closing pass of the equivalent doses over the listed staff: every
// negative equivalent dose becomes the no-dose marker -1.
void closeEquivalentDoses(dbf::Table& person, const QString& year, const QString& cod);

// br_dos1: the effective doses of the counted staff, read-only, and their
// equivalent doses, typed on an editable organisation-year.
class Br_dos1 : public kit::Form {
    Q_OBJECT
public:
    Br_dos1(const State& state, dbf::Table& person, int num_recf1, QWidget* parent = nullptr);

    kit::RowGrid* grid() const { return grid_; }

private:
    kit::RowGrid* grid_ = nullptr;
};

// Cal_13: br_dos1 over the counted staff, then, on an editable
// organisation-year, all of them written into the card (`common`, the
// register's open table) as group A; group B stays as it was.
void Cal_13(const State& state, const QString& dbfDir, dbf::Table& common);

} // namespace organisation
