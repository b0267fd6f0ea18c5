#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

namespace testing_support {

// An operation attacked at each of its faultable file calls (kit::FileFaults):
// a clean run counts them; then each call fails in turn, once and for good
// (that call and every later one), and the program is killed before each; after every run the faults stop, the start's journal
// processing runs, and `check` looks at what is left.
struct FaultSweep {
    std::function<void()> prepare; // a fresh state for the next run
    std::function<bool()> run;     // the operation; true when it says it was done
    std::function<void()> restart; // what the next start does first
    // `said` is what the run reported (false after a kill: a killed program says nothing).
    std::function<void(bool said, bool killed)> check;
};

// True while the run checked fails at every call from some call on: nothing of
// its own cleanup could be removed then either.
bool failingForGood();

// Runs an operation as the program's guard would: true when it did not throw.
template <typename Op>
bool ranThrough(Op&& op)
{
    try {
        op();
        return true;
    } catch (...) {
        return false;
    }
}

// Returns the number of faultable calls of the clean run.
int sweepFaults(const FaultSweep& sweep);

// The tables and memo files of a program folder's `dbf` by name, and
// "<journal>" when a journal is left: what a sweep compares.
using TableFiles = QMap<QString, QByteArray>;
TableFiles tableFiles(const QString& root);
// Sweeps an ordinary save in a program folder (`run`: true when it said it was
// done) as the program's next start meets it: the journal settled, an append a
// kill left uncounted cut back. After each run every table is as before or
// wholly as after, as the run (when not killed) and the start said, and opens
// without the store's warnings. The folder is put back before each run.
void sweepSave(const QString& root, const QString& catalogue, const std::function<bool()>& run);

// Puts the folder back to `files` (as tableFiles took them): the tables, no
// journal, no index files, no working folders.
void putBack(const QString& root, const TableFiles& files);

} // namespace testing_support
