#include "territorial/shell/register/del_psp_o.h"

#include "shared/message_boxes.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_deletion.h"
#include "territorial/shell/state.h"

namespace territorial {

void Del_PspO(State& state, OrgRegister& reg)
{
    if (!shared::SayYN(u"После удаления паспорта данные будут УТРАЧЕНЫ!", u"",
                       QStringLiteral("Организация: ") + state.sh_name, u"", u"Проводить  операцию?"))
        return;
    if (!shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u"", u"Проводить  операцию?"))
        return;
    deletePassportRows(reg, state.gnyearw, state.gccodpr);
    --state.num_recf;
    state.gnfin = 1;
}

void Del_YCO(State& state, OrgRegister& reg)
{
    deleteYearRows(reg, state.gnyearw, state.g_typ);
}

} // namespace territorial
