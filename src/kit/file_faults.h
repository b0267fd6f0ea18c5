#pragma once

#include <QString>

namespace kit {

// The file operations that put tables in place or take them back go through
// here (and the table store's writes ask here first), so that tests can make
// the Nth of them fail, or stop every operation from the Nth on as a killed
// program would, and show that nothing is lost either way.
class FileFaults {
public:
    enum class Call { Rename, Write, Sync, Open, Remove };

    // True when the call may go ahead; callers that do their own I/O (an open,
    // a write) ask first and treat false as the call's failure.
    static bool allow(Call call);
    // The same for a write: 0 when it may go ahead, else the system error
    // number it fails with (a full disk from fillDisk on).
    static int writeFault();

    // Renames a file over another on the same disk; false when it failed.
    static bool rename(const QString& from, const QString& to);
    // Removes a file (not a folder); false when it failed or was not there.
    static bool remove(const QString& file);
    // Removes a folder with everything in it; false when something stayed.
    static bool removeFolder(const QString& folder);
    // Puts a file's or folder's contents on the disk (fsync); errno says why it failed.
    static bool sync(const QString& fileOrFolder);

    // Makes the Nth rename from now (1: the next) and the `count` - 1 after it
    // fail; n = 0 stops failing.
    static void failRename(int n, int count = 1);
    // The same for the Nth faultable call of any kind.
    static void failCall(int n, int count = 1);
    // The first `n` calls from now go ahead, every later one does nothing and
    // fails: the program was killed there and only its cleanup still runs.
    static void killAfter(int n);
    // From the Nth faultable call on, every write of the table store fails as
    // on a full disk (the system's own words for it).
    static void fillDisk(int n);
    // Stops every fault and starts counting afresh (the store's writes too).
    static void reset();
    // The faultable calls made since the last reset.
    static int calls();
};

} // namespace kit
