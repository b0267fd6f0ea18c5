#pragma once

#include <QString>

namespace kit {

class ProgramFolder;

// One running program per program folder: an advisory lock (flock) on a file in
// the folder. The system drops the lock when the process ends in any way, so a
// crash never blocks the next start; a left-over lock file means nothing.
class FolderLock {
public:
    explicit FolderLock(const ProgramFolder& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another program holds the folder; message() then says so.
    bool acquire();
    void release();
    bool held() const { return fd_ >= 0; }
    QString message() const { return message_; }

    static QString fileName() { return QStringLiteral("radpass.lock"); }

private:
    QString file_;
    QString message_;
    int fd_ = -1;
};

} // namespace kit
