#include "dbf/file_gate.h"

#include "dbf/error.h"

#include <QSaveFile>

#include <atomic>
#include <cerrno>

#include <unistd.h>

QString qt_error_string(int errorCode);

namespace dbf {

namespace {
std::atomic<FileGate> writeGate{nullptr};

[[noreturn]] void failed(const QString& file, const QString& what, const QString& why)
{
    throw Error(file, what + QStringLiteral(": ") + why, Error::Cause::System);
}
} // namespace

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

void writeOut(QFileDevice& out, const char* data, qint64 size, const QString& file, const QString& what)
{
    if (const int refused = writeRefused())
        failed(file, what, refusalText(refused));
    // A short write sets no error; the next one meets the cause (a full disk) and says it.
    while (size > 0) {
        const qint64 n = out.write(data, size);
        if (n <= 0)
            failed(file, what, out.errorString());
        data += n;
        size -= n;
    }
}

void writeOut(QFileDevice& out, const QByteArray& bytes, const QString& file, const QString& what)
{
    writeOut(out, bytes.constData(), bytes.size(), file, what);
}

void commitOut(QSaveFile& out, const QString& file, const QString& what)
{
    // commit() syncs too, but does not say when the sync failed.
    if (!out.flush())
        failed(file, what, out.errorString());
    if (::fsync(out.handle()) != 0)
        failed(file, what, qt_error_string(errno));
    if (!out.commit())
        failed(file, what, out.errorString());
}

void saveWhole(const QString& path, const QByteArray& bytes, const QString& what)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failed(path, what, out.errorString());
    writeOut(out, bytes, path, what);
    commitOut(out, path, what);
}

} // namespace dbf
