#pragma once

#include <QDate>
#include <QLineEdit>
#include <QVariant>

namespace kit {

// A date box as a keyboard-driven office types into it: "  .  .    " to be
// filled with eight digits, the points skipped. A blank box is a blank date.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date shown; null when the box is blank or holds no whole valid date.
    QDate date() const;
    void setDate(const QDate& date);
    bool isBlank() const;
    // What the box holds for a D field: the date, a null date when blank, and
    // the typed text when it is no date, so that the store refuses it with a
    // message instead of the typing being dropped.
    QVariant value() const;
};

} // namespace kit
