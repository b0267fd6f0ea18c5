#pragma once

#include <QString>

namespace dbf {

// One column of a table. `type` is the dBASE letter: C N F L D M are read and
// written; I (integer), B (double), Y (currency) and T (date-time) are read only.
struct Field {
    QString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;

    bool operator==(const Field&) const = default;
};

} // namespace dbf
