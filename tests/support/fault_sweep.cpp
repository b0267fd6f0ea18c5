#include "fault_sweep.h"

#include "kit/file_faults.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {
bool forGood = false;
} // namespace

bool failingForGood()
{
    return forGood;
}

int sweepFaults(const FaultSweep& sweep)
{
    using kit::FileFaults;
    const auto attempt = [&](const std::function<void()>& fault, bool killed) {
        sweep.prepare();
        FileFaults::reset();
        fault();
        const bool said = sweep.run();
        FileFaults::reset();
        sweep.restart();
        sweep.check(said && !killed, killed);
    };

    attempt([] {}, false);
    sweep.prepare();
    FileFaults::reset();
    sweep.run();
    const int calls = FileFaults::calls();
    FileFaults::reset();
    sweep.restart();
    EXPECT_GT(calls, 0) << "the operation made no faultable call";

    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "call " << n << " of " << calls << " fails");
        attempt([n] { FileFaults::failCall(n); }, false);
    }
    // Failing for good: the disk goes away there, and the program still says what it did.
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE(testing::Message() << "every call from " << n << " of " << calls << " fails");
        forGood = true;
        attempt([n] { FileFaults::failCall(n, 1 << 24); }, false);
        forGood = false;
    }
    for (int n = 0; n < calls; ++n) {
        SCOPED_TRACE(testing::Message() << "killed after " << n << " of " << calls << " calls");
        attempt([n] { FileFaults::killAfter(n); }, true);
    }
    return calls;
}

} // namespace testing_support
