#pragma once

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

// Returns the number of faultable calls of the clean run.
int sweepFaults(const FaultSweep& sweep);

} // namespace testing_support
