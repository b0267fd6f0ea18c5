#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace dbf {
class Table;
}

namespace organisation {

class OrgRegister;

// The seven checks of a year over every organisation of the register's year,
// archived ones too. Each empties its error list, walks its rows (staff and
// citizens in stored order, deleted rows skipped), appends one row per finding
// and stores the cleaned form of valid numbers and codes on the way. Each
// returns the number of findings.
class YearChecks {
public:
    enum class Check { Okpo = 1, StaffNumbers, ProfessionCodes, LowDoses, StaffWithoutDose, CitizenNumbers, CitizensWithoutDose };
    // Called with the number of rows examined so far, after every row.
    using Progress = std::function<void(int examined)>;

    // `reg` and `common` are the register's open tables.
    YearChecks(QString dbfDir, QString year, OrgRegister& reg, dbf::Table& common);

    int run(Check check, const Progress& progress = {});

    // The error list and the template of a check's print.
    static QString list(Check check);
    static QString templateName(Check check);
    // The lines asked (with findings) or said (without).
    static QStringList question(Check check);
    static QStringList noFinding(Check check);

private:
    int okpo(const Progress& progress);
    int numbers(const QString& table, bool citizens, const Progress& progress);
    int professionCodes(const Progress& progress);
    int doses(const QString& table, bool low, const Progress& progress);
    // Trimmed s_name of the organisation's card, empty when it has none.
    QString shortName(const QString& cod);

    QString dbfDir_;
    QString year_;
    OrgRegister& reg_;
    dbf::Table& common_;
    QHash<QString, QString> names_;
};

} // namespace organisation
