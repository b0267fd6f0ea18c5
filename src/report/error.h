#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace report {

// A report that cannot be printed: the text says what is missing or wrong, for a message box.
class Error : public std::exception {
public:
    explicit Error(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace report
