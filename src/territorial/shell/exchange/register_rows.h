#pragma once

#include <QString>

#include <functional>

namespace dbf {
class Table;
}

namespace territorial::exchange {

// The register's rows as the archives carry them.
class RegisterRows {
public:
    // Writes the rows of the open register that meet `belongs` into a new table
    // of the register's layout, whatever filter the register has set; the
    // register's cursor is put back where it stood. Returns how many.
    static qint64 copy(dbf::Table& all_org2, const std::function<bool(const dbf::Table&)>& belongs, const QString& path);
};

} // namespace territorial::exchange
