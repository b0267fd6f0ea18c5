#include "kit/file_error.h"

namespace kit {

FileError::FileError(QString file, QString message)
    : file_(std::move(file)), message_(std::move(message)), utf8_(text().toUtf8())
{
}

QString FileError::text() const
{
    return file_.isEmpty() ? message_ : file_ + QStringLiteral(": ") + message_;
}

} // namespace kit
