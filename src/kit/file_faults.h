#pragma once

#include <QString>

namespace kit {

// The renames that put tables in place go through here, so that tests can make
// the Nth of them fail and show that nothing is lost when one does.
class FileFaults {
public:
    // Renames a file over another on the same disk; false when it failed.
    static bool rename(const QString& from, const QString& to);
    // Makes the Nth rename from now (1: the next) and the `count` - 1 after it
    // fail; n = 0 stops failing.
    static void failRename(int n, int count = 1);

private:
    static int skip_;
    static int failing_;
};

} // namespace kit
