#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kit {

// A refused or failed change of the administrator password: names the key
// file and says why.
class PasswordError : public std::exception {
public:
    PasswordError(QString file, QString message);

    const QString& file() const { return file_; }
    const QString& message() const { return message_; }
    // "<file>: <message>".
    QString text() const;
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString file_;
    QString message_;
    QByteArray utf8_;
};

} // namespace kit
