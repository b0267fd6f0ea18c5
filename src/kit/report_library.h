#pragma once

#include "kit/program_folder.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <functional>

namespace kit {

// The programs' binding of the report library: dbf/libpechlib.so of the program folder,
// bound at start only when that file exists. Template paths are the programs' own
// ("dbf\name.sab"), taken relative to the program folder, which the binding hands to
// the library; the library reads the print tables from the program's dbf folder.
class ReportLibrary {
public:
    using SayOk = std::function<void(const QStringList& lines)>;

    // `sayOk` shows a warning (the programs pass their SayOk).
    ReportLibrary(ProgramFolder folder, SayOk sayOk);

    static QString fileName(); // the library's file in the dbf folder

    // Binds the library when its file exists; shows nothing either way.
    bool bind();
    bool isBound() const { return runRep_ != nullptr; }
    const ProgramFolder& folder() const { return folder_; }

    // Prints a template over the closed print tables. When the library is not bound, or
    // the report cannot be printed, the user is told through SayOk and the call returns.
    // Returns the library's result: 0 done, anything else not.
    int RunRep(const QString& templatePath, int mode);
    // The same call of the library's dialog, for the maintenance template.
    int RunDial(const QString& templatePath, int mode);

    // Reports go to this PDF file instead of the preview, nothing shown (tests).
    void setPdfOutput(const QString& file);
    void setPreviewOutput();

private:
    using RunFn = int (*)(const char16_t*, int);
    int call(RunFn fn, const QString& templatePath, int mode);

    ProgramFolder folder_;
    SayOk sayOk_;
    QLibrary library_;
    QString loadError_;
    RunFn runRep_ = nullptr;
    RunFn runDial_ = nullptr;
    void (*setFolder_)(const char16_t*) = nullptr;
    void (*setOutput_)(int, const char16_t*) = nullptr;
    const char16_t* (*lastError_)() = nullptr;
};

} // namespace kit
