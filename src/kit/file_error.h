#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kit {

// A failure of the platform over a file, folder or archive: names it and says
// why. The table store has its own dbf::Error; the guard words both alike.
class FileError : public std::exception {
public:
    FileError(QString file, QString message);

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

} // namespace kit
