/*
 * Offers the report runner through C functions that keep settings and the last error in one shared
 * state. A caller sets the folder and output first, since a run uses whatever is stored at that
 * moment, and reads the error after a run returns 1.
 */
#include "report/pechlib.h"

#include "report/error.h"
#include "report/report_run.h"

#include <QString>

#include <exception>

#define PECHLIB_EXPORT __attribute__((visibility("default")))

namespace {

// The library's settings between calls; one program, one thread.
struct State {
    QString programFolder;
    report::Output output;
    QString lastError;
};

State& state()
{
    static State s;
    return s;
}

// Copies the caller's text, so its buffer may go after the call; null gives an empty string.
QString text(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

// report::Error is caught ahead of std::exception, its base, so that its own message is kept
// unwrapped.
int run(const char16_t* path, int mode)
{
    State& s = state();
    s.lastError.clear();
    // Nothing may throw back into the program.
    try {
        report::runReport(s.programFolder, text(path), mode, s.output);
        return 0;
    } catch (const report::Error& e) {
        s.lastError = e.message();
    } catch (const std::exception& e) {
        s.lastError = QStringLiteral("Отчет %1 не напечатан: %2").arg(text(path), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        s.lastError = QStringLiteral("Отчет %1 не напечатан").arg(text(path));
    }
    return 1;
}

} // namespace

extern "C" {

PECHLIB_EXPORT int pechlib_RunRep(const char16_t* path, int mode)
{
    return run(path, mode);
}

PECHLIB_EXPORT int pechlib_RunDial(const char16_t* path, int mode)
{
    return run(path, mode);
}

PECHLIB_EXPORT void pechlib_SetProgramFolder(const char16_t* folder)
{
    state().programFolder = text(folder);
}

PECHLIB_EXPORT void pechlib_SetOutput(int kind, const char16_t* pdfFile)
{
    state().output = kind == 1 ? report::Output{report::Output::Kind::Pdf, text(pdfFile)} : report::Output{};
}

// The pointer leads into the stored string and holds until the next run changes it.
PECHLIB_EXPORT const char16_t* pechlib_LastError()
{
    return reinterpret_cast<const char16_t*>(state().lastError.utf16());
}

} // extern "C"
