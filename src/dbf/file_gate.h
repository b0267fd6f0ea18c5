#pragma once

namespace dbf {

// The store's writes ask here first, so that the platform's fault layer can
// make the Nth of them fail in tests; nothing is installed in the programs.
using FileGate = bool (*)();

void setWriteGate(FileGate gate);
// True when no gate is installed or the gate lets the write go ahead.
bool writeAllowed();

} // namespace dbf
