#include "kit/report_library.h"

#include "report/pechlib.h"

#include <QDir>
#include <QFileInfo>

namespace kit {

ReportLibrary::ReportLibrary(ProgramFolder folder, SayOk sayOk)
    : folder_(std::move(folder)), sayOk_(std::move(sayOk))
{
}

QString ReportLibrary::fileName()
{
    return QStringLiteral("libpechlib.so");
}

bool ReportLibrary::bind()
{
    const QString file = folder_.path(QStringLiteral("dbf\\") + fileName());
    if (!QFileInfo(file).isFile())
        return false;
    library_.setFileName(QFileInfo(file).absoluteFilePath());
    // The library is never unloaded: Qt may keep objects it made until the program ends.
    if (!library_.load()) {
        loadError_ = library_.errorString();
        return false;
    }
    const auto runRep = reinterpret_cast<RunFn>(library_.resolve("pechlib_RunRep"));
    const auto runDial = reinterpret_cast<RunFn>(library_.resolve("pechlib_RunDial"));
    const auto setFolder = reinterpret_cast<pechlib_SetProgramFolderFn>(library_.resolve("pechlib_SetProgramFolder"));
    const auto setOutput = reinterpret_cast<pechlib_SetOutputFn>(library_.resolve("pechlib_SetOutput"));
    const auto lastError = reinterpret_cast<pechlib_LastErrorFn>(library_.resolve("pechlib_LastError"));
    if (!runRep || !runDial || !setFolder || !setOutput || !lastError) {
        loadError_ = QStringLiteral("%1: нет нужных функций").arg(QDir::toNativeSeparators(file));
        return false;
    }
    runRep_ = runRep;
    runDial_ = runDial;
    setFolder_ = setFolder;
    setOutput_ = setOutput;
    lastError_ = lastError;
    const QString absolute = QFileInfo(folder_.root()).absoluteFilePath();
    setFolder_(reinterpret_cast<const char16_t*>(absolute.utf16()));
    setOutput_(0, nullptr);
    return true;
}

int ReportLibrary::RunRep(const QString& templatePath, int mode)
{
    return call(runRep_, templatePath, mode);
}

int ReportLibrary::RunDial(const QString& templatePath, int mode)
{
    return call(runDial_, templatePath, mode);
}

int ReportLibrary::call(RunFn fn, const QString& templatePath, int mode)
{
    if (!fn) {
        QStringList lines{QStringLiteral("Печать недоступна: библиотека отчетов"),
                          QStringLiteral("dbf\\%1 не найдена.").arg(fileName())};
        if (!loadError_.isEmpty())
            lines = QStringList{QStringLiteral("Печать недоступна: библиотека отчетов"),
                                QStringLiteral("dbf\\%1 не загружена:").arg(fileName()), loadError_};
        sayOk_(lines);
        return 1;
    }
    const int result = fn(reinterpret_cast<const char16_t*>(templatePath.utf16()), mode);
    if (result != 0)
        sayOk_({QStringLiteral("Отчет не напечатан."), QString::fromUtf16(lastError_())});
    return result;
}

void ReportLibrary::setPdfOutput(const QString& file)
{
    if (setOutput_)
        setOutput_(1, reinterpret_cast<const char16_t*>(file.utf16()));
}

void ReportLibrary::setPreviewOutput()
{
    if (setOutput_)
        setOutput_(0, nullptr);
}

} // namespace kit
