/*
 * Calls copyPassport and turns its outcome into a message or a success. A copy that already exists
 * and exhausted serial numbers are explained to the user and give false; only a finished copy sets
 * gnfin to 2, on which the register closes.
 */
#include "territorial/shell/register/copy_to_year.h"

#include "shared/message_boxes.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/passport_copy.h"
#include "territorial/shell/register/passport_records.h"
#include "territorial/shell/state.h"

namespace territorial {

bool copyToYear(State& state, OrgRegister& reg, const QString& targetYear, const QString& shortName)
{
    const QString year = state.gnyearw;
    state.gnyearw = targetYear;
    const CopyResult result = copyPassport(reg, targetYear, shortName, state.gccodpr_old, state.idate);
    // Put back before the outcome is examined, so each return below leaves the working year
    // unchanged.
    state.gnyearw = year;
    switch (result.outcome) {
    case CopyOutcome::AlreadyExists:
        shared::SayOk(u"Копия паспорта на указанный год уже СУЩЕСТВУЕТ!", u"",
                      u" Для  копирования  необходимо  удалить  копию.", u"Радиационно-гигиенический паспорт НЕ заведен.");
        return false;
    case CopyOutcome::SerialsExhausted:
        shared::sayOkLines(serialsExhaustedLines(targetYear));
        return false;
    case CopyOutcome::Copied:
        break;
    }
    state.gnfin = 2;
    return true;
}

} // namespace territorial
