#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit {

// The words of a full disk (or a full quota), as the system gives them in
// the message of a failed write or of 7za.
bool diskFull(const QString& message);
inline const QString kDiskFull = QStringLiteral("Недостаточно места на диске");

// Why an action failed, in the words the user is shown.
struct Failure {
    enum class Kind {
        File,    // the table store or the platform named a file, folder or archive
        Program, // any other exception: a fault of the program
        Unknown, // something that is not an exception at all
    };

    Kind kind = Kind::Unknown;
    QString file;    // what the failure names; may be empty
    QString message; // what went wrong
    QString text;    // "<file>: <message>", or the message alone

    bool diskFull() const { return kit::diskFull(message); }
    // The lines of the guard's message box; a full disk says so first.
    QStringList lines() const;

    // Runs an action; what it threw, none when it returned. The one place that
    // catches what the layers throw and words it.
    static std::optional<Failure> of(const std::function<void()>& action);
};

} // namespace kit
