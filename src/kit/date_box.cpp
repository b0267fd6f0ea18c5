#include "kit/date_box.h"

namespace kit {

namespace {

const QString format = QStringLiteral("dd.MM.yyyy");

} // namespace

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.99.9999; "));
}

bool DateBox::isBlank() const
{
    return displayText().remove(u'.').trimmed().isEmpty();
}

QDate DateBox::date() const
{
    return QDate::fromString(displayText(), format);
}

void DateBox::setDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(format) : QString());
}

QVariant DateBox::value() const
{
    if (isBlank())
        return QDate();
    const QDate d = date();
    return d.isValid() ? QVariant(d) : QVariant(displayText());
}

} // namespace kit
