#include "dbf/file_gate.h"

#include <atomic>

namespace dbf {

namespace {
std::atomic<FileGate> writeGate{nullptr};
}

void setWriteGate(FileGate gate)
{
    writeGate.store(gate);
}

bool writeAllowed()
{
    const FileGate gate = writeGate.load(std::memory_order_relaxed);
    return !gate || gate();
}

} // namespace dbf
