#pragma once

#include <QValidator>

namespace kit {

// Refuses, as it is typed or pasted, any character the tables' code page
// (Windows-1251) cannot hold.
class Cp1251Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace kit
