#include "kit/date_edit.h"

#include <QDateEdit>

namespace kit {

void makeBlankableDate(QDateEdit* edit)
{
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setSpecialValueText(QStringLiteral(" "));
}

QDate dateOf(const QDateEdit* edit)
{
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void showDate(QDateEdit* edit, const QDate& date)
{
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

} // namespace kit
