#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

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

// One write of a file the store writes whole (a rewritten table, a new memo
// file): asks the gate, then checks that every byte went out. Throws Error
// naming `file` with `what` and the system's words. The file is opened
// unbuffered, so that a failed write is seen here and not at a flush whose
// failure QSaveFile::commit() does not report.
void writeOut(QFileDevice& out, const char* data, qint64 size, const QString& file, const QString& what);
void writeOut(QFileDevice& out, const QByteArray& bytes, const QString& file, const QString& what);
// Puts what was written on the disk and renames the file into place.
void commitOut(QSaveFile& out, const QString& file, const QString& what);
// A whole small file written through the two above.
void saveWhole(const QString& path, const QByteArray& bytes, const QString& what);

} // namespace dbf
