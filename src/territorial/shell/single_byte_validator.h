#pragma once

#include <QValidator>

namespace territorial {

// Refuses a text with a character that Windows-1251 cannot hold.
class SingleByteValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace territorial
