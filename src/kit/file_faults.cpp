#include "kit/file_faults.h"

#include "dbf/file_gate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace kit {

namespace {

// One set of faults for the whole process: the tests that use it run alone. The
// counters are atomic because the start check works on several tables at once.
struct Faults {
    int failRenameFrom = 0; // 0: off
    int failRenameUntil = 0;
    int failCallFrom = 0;
    int failCallUntil = 0;
    int killAfter = -1; // -1: off
    int fullFrom = 0;   // 0: off; the store's writes from this call on find the disk full
};

Faults faults;
std::atomic<int> callCount{0};
std::atomic<int> renameCount{0};

void installGate()
{
    dbf::setWriteGate(&FileFaults::writeFault);
}

} // namespace

bool FileFaults::allow(Call call)
{
    const int n = ++callCount;
    if (faults.killAfter >= 0 && n > faults.killAfter)
        return false;
    if (faults.failCallFrom > 0 && n >= faults.failCallFrom && n < faults.failCallUntil)
        return false;
    if (call == Call::Rename && faults.failRenameFrom > 0) {
        const int r = ++renameCount;
        if (r >= faults.failRenameFrom && r < faults.failRenameUntil)
            return false;
    }
    return true;
}

int FileFaults::writeFault()
{
    if (!allow(Call::Write))
        return EIO;
    return faults.fullFrom > 0 && callCount >= faults.fullFrom ? ENOSPC : 0;
}

bool FileFaults::rename(const QString& from, const QString& to)
{
    if (!allow(Call::Rename))
        return false;
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return !error;
}

bool FileFaults::remove(const QString& file)
{
    return allow(Call::Remove) && QFile::remove(file);
}

bool FileFaults::removeFolder(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return true;
    return allow(Call::Remove) && QDir(folder).removeRecursively();
}

bool FileFaults::sync(const QString& fileOrFolder)
{
    if (!allow(Call::Sync)) {
        errno = EIO;
        return false;
    }
    const QByteArray name = QFile::encodeName(fileOrFolder);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno; // what failed, for the caller's message
    ::close(fd);
    errno = error;
    return synced;
}

void FileFaults::failRename(int n, int count)
{
    installGate();
    renameCount = 0;
    faults.failRenameFrom = n > 0 ? n : 0;
    faults.failRenameUntil = n > 0 ? n + count : 0;
}

void FileFaults::failCall(int n, int count)
{
    installGate();
    faults.failCallFrom = n > 0 ? callCount + n : 0;
    faults.failCallUntil = n > 0 ? callCount + n + count : 0;
}

void FileFaults::killAfter(int n)
{
    installGate();
    faults.killAfter = callCount + n;
}

void FileFaults::fillDisk(int n)
{
    installGate();
    faults.fullFrom = n > 0 ? callCount + n : 0;
}

void FileFaults::reset()
{
    installGate(); // the store's writes are counted from now on too
    faults = Faults{};
    callCount = 0;
    renameCount = 0;
}

int FileFaults::calls()
{
    return callCount;
}

} // namespace kit
