#pragma once

#include "dbf/table.h"

#include <QString>

namespace territorial {

struct State;

// The tables of the earlier form 3-DOZ, open for the life of its hub; the
// worksheet, the grid and the mean doses work on these and never close them.
class F3OldTables {
public:
    F3OldTables(const State& state, const QString& dbfDir);

    const QString& dbfDir() const { return dbfDir_; }
    const QString& key() const { return key_; } // the passport key

    dbf::Table dos3_m; // the limits, on its first row
    dbf::Table common; // the passport's card
    dbf::Table wrk1;   // dos3o
    dbf::Table people; // peopleo, on the passport's row

    // Positions dos3o on the passport's first row whose codes begin with
    // `codes` ("10", "2"...); false when there is none.
    bool seekRow(const QString& codes);
    // Appends the passport's row of these two codes with every cell 0.
    void appendRow(const QString& typ, const QString& age);
    // Positions peopleo on the passport's row.
    bool seekPeople();

private:
    QString dbfDir_;
    QString year_;
    QString cod_;
    QString key_;
};

} // namespace territorial
