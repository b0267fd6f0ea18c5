#include "kit/file_faults.h"

#include <filesystem>
#include <system_error>

namespace kit {

int FileFaults::skip_ = 0;
int FileFaults::failing_ = 0;

bool FileFaults::rename(const QString& from, const QString& to)
{
    if (failing_ > 0) {
        if (skip_ > 0) {
            --skip_;
        } else {
            --failing_;
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    return !error;
}

void FileFaults::failRename(int n, int count)
{
    skip_ = n > 0 ? n - 1 : 0;
    failing_ = n > 0 ? count : 0;
}

} // namespace kit
