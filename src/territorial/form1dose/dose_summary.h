#pragma once

#include <array>

namespace territorial {

// Doses of the staff record are stored with three decimals; sums are rounded
// to them before they are stored or banded, so that a binary sum never crosses
// a band's bound.
double roundedDose(double value);

// The annual total of the external and internal dose: a negative part (-1, no
// dose determined) is not added; -1 when neither part was determined.
double totalDose(double external, double internal);

// The summary of groups A and B that step 5 writes into the passport.
class DoseSummary {
public:
    struct Group {
        int persons = 0;
        double doseSum = 0; // mSv
        std::array<int, 7> bands{};
    };

    // A staff member of group "1" (A) or any other (B) with his total dose; an
    // undetermined (negative) dose counts in band 1 and adds nothing.
    void add(bool groupA, double total);

    const Group& a() const { return a_; }
    const Group& b() const { return b_; }

private:
    Group a_;
    Group b_;
};

} // namespace territorial
