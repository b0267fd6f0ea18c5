#include "kit/failure.h"

#include "dbf/error.h"
#include "kit/file_error.h"

#include <QString>

#include <cerrno>
#include <exception>

QString qt_error_string(int errorCode);

namespace kit {

namespace {

template <typename Error>
Failure fileFailure(const Error& e)
{
    return {Failure::Kind::File, e.file(), e.message(), e.text()};
}

} // namespace

bool diskFull(const QString& message)
{
    for (const QString& words : {qt_error_string(ENOSPC), qt_error_string(EDQUOT), QStringLiteral("No space left on device"),
             QStringLiteral("not enough space"), kDiskFull}) {
        if (message.contains(words, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QStringList Failure::lines() const
{
    const QString end = QStringLiteral("Операция не выполнена.");
    switch (kind) {
    case Kind::File:
        if (diskFull())
            return {kDiskFull, QStringLiteral("Ошибка в файле %1:").arg(file), message, QStringLiteral(" "), end};
        return {file.isEmpty() ? QStringLiteral("Ошибка:") : QStringLiteral("Ошибка в файле %1:").arg(file), message,
                QStringLiteral(" "), end};
    case Kind::Program:
        return {QStringLiteral("Ошибка программы:"), message, QStringLiteral(" "), end};
    case Kind::Unknown:
        break;
    }
    return {message, QStringLiteral(" "), end};
}

std::optional<Failure> Failure::of(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const dbf::Error& e) {
        return fileFailure(e);
    } catch (const FileError& e) {
        return fileFailure(e);
    } catch (const std::exception& e) {
        const QString what = QString::fromLocal8Bit(e.what());
        return Failure{Kind::Program, QString(), what, what};
    } catch (...) {
        const QString unknown = QStringLiteral("Неизвестная ошибка программы.");
        return Failure{Kind::Unknown, QString(), unknown, unknown};
    }
}

} // namespace kit
