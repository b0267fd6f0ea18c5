#include "dbf/file_gate.h"

#include <atomic>

QString qt_error_string(int errorCode);

namespace dbf {

namespace {
std::atomic<FileGate> writeGate{nullptr};
}

void setWriteGate(FileGate gate)
{
    writeGate.store(gate);
}

int writeRefused()
{
    const FileGate gate = writeGate.load(std::memory_order_relaxed);
    return gate ? gate() : 0;
}

QString refusalText(int error)
{
    return qt_error_string(error);
}

} // namespace dbf
