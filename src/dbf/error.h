#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

namespace dbf {

// Every failure of the table store: names the file and what is wrong with it.
class Error : public std::exception {
public:
    Error(QString file, QString message);

    const QString& file() const { return file_; }
    const QString& message() const { return message_; }
    // "<file>: <message>", for a message box.
    QString text() const;
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString file_;
    QString message_;
    QByteArray utf8_;
};

} // namespace dbf
