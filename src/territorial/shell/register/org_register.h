#pragma once

#include "shared/org_register.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/type_choice.h"

namespace territorial {

// The register `Br_PspTO` holds. ZOL-C opens the name order's file as it is,
// lists by date of entry too, filters the table itself by year and type choice,
// and a seek that misses stays on the view's first row.
class OrgRegister : public shared::OrgRegister {
public:
    explicit OrgRegister(QString dbfDir)
        : shared::OrgRegister(std::move(dbfDir), {
                                                     .catalogue = catalogueName(),
                                                     .dateOrder = true,
                                                     .filtersTable = true,
                                                     .typeShows = typeChoiceShows,
                                                     .firstTypeChoice = typeAll(),
                                                 })
    {
    }
};

} // namespace territorial
