#pragma once

#include <QString>
#include <QStringList>

#include "shared/error_list.h"

namespace territorial::exchange {

// How many findings each list got.
struct CheckCounts {
    int okpo = 0;  // comm_err
    int gps = 0;   // pers_err
    int codes = 0; // cods_err

    bool any() const { return okpo > 0 || gps > 0 || codes > 0; }
    // The templates of the lists with findings, in the order they print.
    QStringList templates(const QString& dbfFolder) const;
    bool operator==(const CheckCounts&) const = default;
};

// The error lists comm_err, pers_err and cods_err of `dbf`, emptied when opened;
// each finding is numbered in its list from 1.
class ErrorLists {
public:
    explicit ErrorLists(const QString& dbfFolder);

    void addOkpo(const QString& okpo, const QString& s_name, const QString& year, const QString& cod);
    void addInsuranceNumber(
        const QString& num_ins, const QString& name, const QString& cod, const QString& year, const QString& s_name);
    void addProfessionCode(
        const QString& cod_f, const QString& name, const QString& cod, const QString& year, const QString& s_name);

    const CheckCounts& counts() const { return counts_; }
    void close();

private:
    shared::ErrorList comm_err_;
    shared::ErrorList pers_err_;
    shared::ErrorList cods_err_;
    CheckCounts counts_;
};

} // namespace territorial::exchange
