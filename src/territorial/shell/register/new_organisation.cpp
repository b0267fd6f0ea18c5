#include "territorial/shell/register/new_organisation.h"

#include "shared/message_boxes.h"
#include "territorial/shell/register/passport_records.h"
#include "territorial/shell/state.h"

namespace territorial {

bool enterNewOrganisation(State& state, const QString& dbfDir, const QString& year, const QString& kind,
                          const QString& shortName)
{
    if (shortName.trimmed().isEmpty()) {
        shared::SayOk(u"Не введено краткое наименование  организации!", u"", u"         ОРГАНИЗАЦИЯ НЕ ЗАВЕДЕНА.");
        return false;
    }
    const QString type = kind == kindMedical() ? QStringLiteral("m") : QStringLiteral("c");
    if (!createPassportRecords(dbfDir, year, type, shortName, state.gccodpr, state.idate)) {
        shared::sayOkLines(serialsExhaustedLines(year));
        return false;
    }
    state.gnyearw = year;
    state.gnfin = 2;
    state.str_newo = (year + shortName.trimmed() + u' ').left(60);
    return true;
}

} // namespace territorial
