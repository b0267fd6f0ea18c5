#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kit {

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

    // The lines of the guard's message box.
    QStringList lines() const;

    // Runs an action; what it threw, none when it returned. The one place that
    // catches what the layers throw and words it.
    static std::optional<Failure> of(const std::function<void()>& action);
};

} // namespace kit
