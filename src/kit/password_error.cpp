#include "kit/password_error.h"

namespace kit {

PasswordError::PasswordError(QString file, QString message)
    : file_(std::move(file)), message_(std::move(message)), utf8_(text().toUtf8())
{
}

QString PasswordError::text() const { return file_ + QStringLiteral(": ") + message_; }

} // namespace kit
