/*
 * Switches the arch field of the register's current row. An archived row needs one yes to lose the
 * flag, another row needs two to gain it, and a no at any question leaves the table unchanged.
 * sh_name is set before the questions, so it changes even when the user refuses.
 */
#include "territorial/shell/register/archive_flag.h"

#include "shared/message_boxes.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

namespace territorial {

void toggleArchive(State& state, OrgRegister& reg)
{
    state.sh_name = reg.shortName().trimmed() + u' ';
    dbf::Table& t = reg.table();
    if (reg.archived()) {
        if (shared::SayYN(u"Информация уже имеет статус АРХИВ!", u"", u"      Снять статус АРХИВ?")) {
            t.setValue(u"arch", false);
            shared::SayOk(u"С информации снят статус АРХИВ.");
        }
        return;
    }
    if (!shared::SayYN(u"В архиве редактирование ЗАПРЕЩЕНО!", u"", QStringLiteral("Организация: ") + state.sh_name,
                       u"", u"Проводить  операцию?"))
        return;
    if (!shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u"", u"Проводить  операцию?"))
        return;
    t.setValue(u"arch", true);
    shared::SayOk(u"Информации присвоен статус АРХИВ.");
}

} // namespace territorial
