#pragma once

#include <QString>
#include <QVariant>

namespace kit {

// A grid cell's text as the table stores it, without its trailing blanks.
inline QVariant storedText(const QVariant& value)
{
    QString text = value.toString();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace kit
