#pragma once

namespace territorial {

class OrgRegister;

// Empties the print table `org2_p` and fills it with the rows the register
// shows, numbered from 1: in name order, or in order of date of entry. The
// register is back in name order on its first row afterwards.
void fillOrgListPrint(OrgRegister& reg, bool byDate);

} // namespace territorial
