#pragma once

#include <QDate>

class QDateEdit;

namespace kit {

// Date boxes and date cells hold a blank date as the box's earliest date,
// shown empty, and show dates as dd.mm.yyyy.
void makeBlankableDate(QDateEdit* edit);
QDate dateOf(const QDateEdit* edit); // null when blank
void showDate(QDateEdit* edit, const QDate& date);

} // namespace kit
