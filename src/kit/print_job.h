#pragma once

#include <QString>

#include <functional>

namespace dbf {
class Table;
}

namespace kit {

class ReportLibrary;

// The way every print goes: each print table of the dbf folder is opened, emptied,
// filled and closed, then the template is run over them. The print header is the
// caller's: it fills it before, in whichever of its ways the print uses.
//
//     PrintJob(library).table(QStringLiteral("person_p"), fillStaff).run(QStringLiteral("f1_Dos1p"));
//
// A fill that throws leaves its table closed and the report unprinted.
class PrintJob {
public:
    using Fill = std::function<void(dbf::Table&)>;

    explicit PrintJob(ReportLibrary& library);

    // Opens dbf/<name>.dbf exclusively, empties it, lets `fill` append the rows, closes it.
    PrintJob& table(const QString& name, const Fill& fill);
    // RunRep with "dbf\" + name + ".sab" and mode 1; the library's result.
    int run(const QString& templateName);

    static QString templatePath(const QString& templateName);

private:
    ReportLibrary& library_;
};

} // namespace kit
