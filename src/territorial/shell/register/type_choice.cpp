#include "territorial/shell/register/type_choice.h"

#include "shared/passport_code.h"

namespace territorial {

bool typeChoiceShows(QStringView choice, QStringView cod)
{
    if (choice == typeMedical())
        return shared::isMedicalCode(cod);
    if (choice == typeOther())
        return !shared::isMedicalCode(cod);
    return true;
}

} // namespace territorial
