#pragma once

#include "kit/form.h"

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace organisation {

struct State;

// What opening the hub writes on an editable organisation-year: the missing
// per_dose row with one period, and num_ext, num_int of the card when empty.
// `common` is the register's open card table; nothing is written on an archived year.
void openOrganisationYear(const State& state, const QString& dbfDir, dbf::Table& common);

// Fills person_p (open and empty) with the printed persons of the organisation-year:
// the staff of `person` with their profession (form 1-DOZ) or the citizens of
// `person_a` with their group (form 2-DOZ), in the table's index order.
enum class DoseForm { Staff, Citizens };
void fillPersonPrint(dbf::Table& person_p, const State& state, const QString& dbfDir, DoseForm form);

// The print of form 1-DOZ or 2-DOZ, after its question; the header from `common`.
void printDoseForm(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                   DoseForm form);

// edt_br12: the forms hub of the open organisation-year.
class Edt_br12 : public kit::Form {
    Q_OBJECT
public:
    Edt_br12(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
             QWidget* parent = nullptr);
};

// Opens the organisation-year and runs the hub.
void edt_br12(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports);

} // namespace organisation
