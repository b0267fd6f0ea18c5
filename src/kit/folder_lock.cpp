#include "kit/folder_lock.h"

#include "kit/program_folder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit {

FolderLock::FolderLock(const ProgramFolder& folder)
    : file_(folder.root() + u'/' + fileName())
{
}

FolderLock::~FolderLock()
{
    release();
}

bool FolderLock::acquire()
{
    if (held())
        return true;
    message_.clear();
    const QByteArray name = QFile::encodeName(file_);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        message_ = QStringLiteral("Не удалось открыть файл блокировки %1: %2")
                       .arg(file_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            message_ = QStringLiteral("Программа уже запущена с этой папкой:\n%1\n\nВторой экземпляр программы не может работать с теми же данными.")
                           .arg(file_.left(file_.lastIndexOf(u'/')));
        else
            message_ = QStringLiteral("Не удалось заблокировать файл %1: %2")
                           .arg(file_, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::release()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace kit
