#pragma once

#include "territorial/form3dose_earlier/mean_annual_doses.h"

#include <QString>

namespace dbf {
class Table;
}

namespace kit {
class ReportLibrary;
}

namespace territorial {

struct State;

// The territory summary of the earlier form 3-DOZ: the year's rows of the
// organisations summed into the summary's rows (year gnyearw, code gccodpr).
// Tables are named as the catalogue lists them and opened for the call alone.

// A table of the summary or of its sources: through the catalogue when it
// lists it, else (Dos3oy, peopleoy, wrkf3) with its own index on year+cod, and
// typ+age after them where it has those fields.
dbf::Table openSummaryTable(const QString& dbfDir, const QString& name);

// The limits of the grid's means on this road: dos3_m on its first row when the
// folder has it, else a closed table (nothing is coloured).
dbf::Table summaryLimits(const QString& dbfDir);

// Inhabitants and patients of `file1` (in the layout of peopleo) into `file2`
// (of peopleoy): par1 "0" appends a row without looking, any other value
// updates the row of gcstrf when there is one.
void calc02c(const QString& par1, const QString& file1, const QString& file2, const State& state, const QString& dbfDir);
// The 97 cells of one kind of row of `file1` (of dos3o) into the summary row
// par1 + "0" of `file2` (of Dos3oy): par1 "1" the calculated all-patients rows,
// "2" the measured rows of every age. No source row: the summary row goes.
void calc01c(const QString& par1, const QString& file1, const QString& file2, const State& state, const QString& dbfDir);

// The mean annual doses of the summary: peopleoy's row and the whole-row doses
// of rows "10" and "20" of Dos3oy (a missing row counts 0).
MeanAnnualDoses summaryMeans(dbf::Table& people, dbf::Table& rows, const State& state);

// The print of the summary through f3_Dosrp: no OKPO test, patients as
// patient1 + patient2, the header from the card `wrkf3` on its row.
void printSummary(dbf::Table& wrkf3, const State& state, const QString& dbfDir, kit::ReportLibrary& reports);

} // namespace territorial
