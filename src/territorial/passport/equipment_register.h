#pragma once

#include "dbf/table.h"

#include <QString>

#include <optional>

namespace territorial {

struct State;

// What the kind list, the unit list and the unit card share: the register's
// tables, open while the kind list is, and the current kind and unit. Units and
// sources belong to a kind by its code, so every cascade goes by code.
class EquipmentRegister {
public:
    EquipmentRegister(State& state, const QString& dbfDir);

    State& state;
    dbf::Table equipm;
    dbf::Table w_equipm;
    dbf::Table w_eqp1;
    dbf::Table w_cli;
    dbf::Table nuclide;
    dbf::Table w_opi;
    dbf::Table w_opii;

    QString c_name;  // the current kind's name
    QString gcstrf1; // its kind row's key
    QString c_sn;    // its code
    QString gcstrf2; // the current unit's key
    int c_og = 1;    // the kind of source chosen on the unit card
    QString n_num;   // the current unit's number
    QString n_num1;  // the current open source's number
    QString c_name1; // the current unit's name
    QString gcstrf3; // the current source's key

    // The catalogue's code of a kind by its whole name; nothing when the name is not listed.
    std::optional<QString> catalogueCode(const QString& name);
    // Stands on the first kind row of the passport with this whole name; false when none.
    bool seekKind(const QString& name);
    // Stands on the unit of the current kind with this whole name; false when none.
    bool seekUnit(const QString& name1);
    // Deletes the units of a kind with all their sources, or the sources of one unit.
    void deleteUnits(const QString& sn);
    void deleteSources(const QString& sn, const QString& num);
    // Deletes the nuclide composition of an open source of the current unit.
    void deleteComposition(const QString& num1);
    // The number for a new unit of a kind: one past the largest in use;
    // nothing once 9999 is in use, since four digits admit no more.
    std::optional<QString> nextUnitNumber(const QString& sn);
    // The same for a new source of the current unit in w_cli or w_opi.
    std::optional<QString> nextSourceNumber(dbf::Table& sources);
    // Stands on the current unit's source with this number; false when none.
    bool seekSource(dbf::Table& sources, const QString& num1);
    // The key values of the current unit's sources: year, code, kind code, unit number.
    QStringList unitKey() const;

private:
    QStringList passport() const;
    std::optional<QString> nextNumber(dbf::Table& table, const QStringList& parts, QStringView field);
};

} // namespace territorial
