#pragma once

#include <QString>

#include <array>
#include <functional>

namespace dbf {
class Table;
}

namespace organisation {

struct State;

// The totals of counted persons that forms 1-DOZ and 2-DOZ write into the card:
// head count, dose sum in mSv and the seven dose bands. A negative dose (the
// no-dose marker) counts in the head count only. Nothing is rounded here; a
// figure is rounded by its field's decimals when it is written.
struct DoseTotals {
    int persons = 0;
    double doseSum = 0;
    std::array<int, 7> bands{};

    void add(double d_sum);
    DoseTotals& operator+=(const DoseTotals& other);
    // The mean individual dose in mSv per year over the head count; 0 for none.
    double mean() const { return persons ? doseSum / persons : 0; }
    // The collective dose in man-Sv.
    double collective() const { return doseSum * 0.001; }
};

// The one pass over the counted persons of an organisation-year (those under
// dose control) of a person table, staff or citizens, open on its year + cod
// index: group A is `group` "1", group B every other value.
struct GroupTotals {
    DoseTotals a;
    DoseTotals b;
    DoseTotals all() const;
};
GroupTotals countDoses(dbf::Table& persons, const QString& year, const QString& cod);

// The card's fields of a total: group A, group B of the staff, or the citizens.
enum class TotalsFields { GroupA, GroupB, Citizens };
// Writes the totals into the card's current row.
void writeTotals(dbf::Table& common, TotalsFields fields, const DoseTotals& totals);

// The totals behind a review form: opens the person table of `fields` (person,
// or person_a for the citizens, as `person`) on the counted persons of the
// organisation-year and lets `review` show them with their number; then, on an
// editable organisation-year, counts them once more, closes the table and writes
// the totals into the card (`common`). Nothing, after "Cписок персонала  ПУСТ!",
// when none is counted.
void reviewCountedTotals(const State& state, const QString& dbfDir, dbf::Table& common, TotalsFields fields,
                         const std::function<void(dbf::Table& person, int counted)>& review);

} // namespace organisation
