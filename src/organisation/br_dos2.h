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

// dos_ekv: the equivalent doses by organ of the current citizen; only the lens
// of the eye, the skin and the hands and feet are typed (on an editable
// organisation-year), stored as typed when their box is left. No buttons: the
// close box and Escape close it.
class Dos_ekv : public kit::Form {
    Q_OBJECT
public:
    Dos_ekv(const State& state, dbf::Table& person, const QString& pp11, QWidget* parent = nullptr);
};

// br_dos2: the counted citizens with their effective doses, read-only, each
// leading to his equivalent doses.
class Br_dos2 : public kit::Form {
    Q_OBJECT
public:
    Br_dos2(const State& state, dbf::Table& person, int num_recf1, QWidget* parent = nullptr);

    kit::RowGrid* grid() const { return grid_; }

private:
    void equivalentDoses();

    const State& state_;
    dbf::Table& person_;
    kit::RowGrid* grid_ = nullptr;
};

// Cal_22: br_dos2 over the counted citizens, then their totals written into the
// card (`common`, the register's open table) on an editable organisation-year.
void Cal_22(const State& state, const QString& dbfDir, dbf::Table& common);

} // namespace organisation
