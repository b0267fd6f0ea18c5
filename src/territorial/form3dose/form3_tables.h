#pragma once

#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"

#include <QString>

namespace territorial {

struct State;

// The six tables of form 3-DOZ, open for the life of its hub; every form the
// hub opens works on these and never closes them. s_dos may be missing: the
// forms then work without reference doses.
class Form3Tables {
public:
    Form3Tables(const State& state, const QString& dbfDir);

    const QString& dbfDir() const { return dbfDir_; }
    const Form3Cells& cells() const { return cells_; }

    dbf::Table wrk1;    // dos3_1: tables 1000 and 2000
    dbf::Table wrk2;    // dos3_2: tables 1100 and 2100
    dbf::Table wrk3;    // dos3_3: table 3000
    dbf::Table sdp;     // s_dos, closed when the folder lacks it
    dbf::Table metDosf; // met_dosf
    dbf::Table common;  // the passport's card

    // Positions the table on the passport's record of a kind ("1", "2"; empty
    // for table 3000); false when it has none.
    bool seek(dbf::Table& table, const QString& typ = {}) const;
    // Adds the passport's record with every cell 0, unless it has one already.
    void create(dbf::Table& table, const QString& typ = {}) const;
    // Deletes the passport's record of the kind when it has one.
    void remove(dbf::Table& table, const QString& typ = {}) const;
    // A reference dose is at hand: s_dos has a row with some dose above 0.
    bool hasReference() { return hasDoses(sdp); }
    // A table of reference doses that is open and has a first row with some dose above 0.
    static bool hasDoses(dbf::Table& references);

private:
    QString dbfDir_;
    QString year_;
    QString cod_;
    Form3Cells cells_;
};

} // namespace territorial
