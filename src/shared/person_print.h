#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <utility>

namespace dbf {
class Table;
}

namespace shared {

// Organ code and equivalent dose, in print order.
using EquivalentDoses = QList<std::pair<QString, double>>;

// A dose field of the person's row and the organ code it prints under.
struct OrganField {
    const char16_t* field;
    const char* organ;
};

// The equivalent doses of `row` that are not 0, in the order of `organs`; the
// no-dose marker -1 counts as a dose.
EquivalentDoses equivalentDoses(const dbf::Table& row, std::initializer_list<OrganField> organs);

// The text of an annual dose in the print: "-1" for the no-dose marker, two
// decimals above 0, "0" for anything else.
QString doseText(double value);

// A person whose external or internal dose is determined, by individual control or otherwise.
bool underDoseControl(const dbf::Table& person);

// Appends the person_p row of the current person of `person`, numbered `nom`, with
// `extra` texts (profession, group...), then one row per further equivalent dose.
void appendPrintedPerson(dbf::Table& person_p, const dbf::Table& person, int nom, const QVariantMap& extra,
                         const EquivalentDoses& doses);

} // namespace shared
