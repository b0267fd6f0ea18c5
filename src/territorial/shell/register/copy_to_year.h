#pragma once

#include <QString>

namespace territorial {

struct State;
class OrgRegister;

// "Копия РГ-паспорта" of the copy form: copies the register's current passport to
// the target year under a code of this installation (gccodpr_old), or says why it
// did not. Sets gnfin to 2 on success; gnyearw is the same afterwards.
bool copyToYear(State& state, OrgRegister& reg, const QString& targetYear, const QString& shortName);

} // namespace territorial
