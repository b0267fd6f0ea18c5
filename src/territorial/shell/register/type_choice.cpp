#include "territorial/shell/register/type_choice.h"

#include "territorial/shell/register/passport_code.h"

namespace territorial {

bool typeChoiceShows(QStringView choice, QStringView cod)
{
    if (choice == typeMedical())
        return isMedicalCode(cod);
    if (choice == typeOther())
        return !isMedicalCode(cod);
    return true;
}

} // namespace territorial
