#pragma once

#include <QString>

namespace dbf {

// The store's writes ask here first, so that the platform's fault layer can
// make the Nth of them fail in tests (as a full disk, for one); nothing is
// installed in the programs. A gate returns 0 to let the write go ahead, else
// the system error number the write fails with.
using FileGate = int (*)();

void setWriteGate(FileGate gate);
// 0 when no gate is installed or the gate lets the write go ahead.
int writeRefused();
// The system's words for a refused write, as a failed write would give them.
QString refusalText(int error);

} // namespace dbf
