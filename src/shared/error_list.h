#pragma once

#include "dbf/table.h"

#include <QString>
#include <QVariantMap>

namespace shared {

// One error list of a dbf folder (comm_err, pers_err, cods_err, dose_err),
// emptied when opened; each finding is numbered in it from 1 in `nom`, right
// aligned in four characters in comm_err and in six in the others.
class ErrorList {
public:
    ErrorList(const QString& dbfFolder, const QString& name);

    // Appends a finding's row with its number.
    void add(QVariantMap row);

    int count() const { return count_; }
    void close() { table_.close(); }

private:
    dbf::Table table_;
    int width_;
    int count_ = 0;
};

} // namespace shared
