#pragma once

#include "organisation/catalogue.h"
#include "shared/org_register.h"

namespace organisation {

// The register `Org_Br12` holds. QX-12 builds the name order's file afresh at
// every opening and has no date order and no type choice; its table is not
// filtered, the grid takes the year's key range, and a seek that misses goes to
// the first row of the year it sought.
class OrgRegister : public shared::OrgRegister {
public:
    explicit OrgRegister(QString dbfDir)
        : shared::OrgRegister(std::move(dbfDir),
                              {.catalogue = catalogueName(), .rebuildNameIndex = true, .missGoesToYearSought = true})
    {
    }
};

} // namespace organisation
