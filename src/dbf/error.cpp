#include "dbf/error.h"

namespace dbf {

Error::Error(QString file, QString message)
    : file_(std::move(file)), message_(std::move(message)), utf8_(text().toUtf8())
{
}

QString Error::text() const
{
    return file_.isEmpty() ? message_ : file_ + QStringLiteral(": ") + message_;
}

} // namespace dbf
