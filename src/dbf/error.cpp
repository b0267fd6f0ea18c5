#include "dbf/error.h"

namespace dbf {

Error::Error(QString file, QString message, Cause cause)
    : file_(std::move(file)), message_(std::move(message)), cause_(cause), utf8_(text().toUtf8())
{
}

QString Error::message() const
{
    QString where;
    if (record_)
        where = QStringLiteral("Запись %1").arg(*record_);
    if (field_)
        where += where.isEmpty() ? QStringLiteral("Поле ") + *field_ : QStringLiteral(", поле ") + *field_;
    return where.isEmpty() ? message_ : where + QStringLiteral(": ") + message_;
}

QString Error::text() const
{
    return file_.isEmpty() ? message() : file_ + QStringLiteral(": ") + message();
}

Error& Error::setRecord(qint64 record)
{
    record_ = record;
    utf8_ = text().toUtf8();
    return *this;
}

Error& Error::setField(QString field)
{
    field_ = std::move(field);
    utf8_ = text().toUtf8();
    return *this;
}

} // namespace dbf
