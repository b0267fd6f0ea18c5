#pragma once

#include <QString>
#include <QStringView>

namespace dbf {
class Table;
}

namespace organisation {

// The rules of the staff and citizen editors that are not a form's.

// Reg_Ch: the current row's name trimmed and capitalised like a typed name,
// runs of blanks inside kept.
void Reg_Ch(dbf::Table& person);

// A typed profession code: whether it passes, and what is stored when it does
// (the code without blanks, "-" and "\", unless the typed text begins with it).
struct ProfessionCode {
    bool valid = false;
    QString stored;
};
ProfessionCode professionCode(QStringView typed);

// The doses an editor stores at exit from the grids' doses and the ways of
// determination ticked: an undetermined dose is 0, a negative one the no-dose
// marker -1; the effective dose leaves a marker out of the sum.
struct StoredDoses {
    double d_ext = 0;
    double d_int = 0;
    double d_sum = 0;
};
StoredDoses storedDoses(double d_ext, double d_int, bool externalDetermined, bool internalDetermined);

} // namespace organisation
