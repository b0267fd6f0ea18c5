// libFuzzer target: a table and its memo file from the input, opened and read
// through. Any outcome but a dbf::Error is a fault.
#include "dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void put(const QString& path, const char* data, qsizetype size)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 2 || !dir.isValid())
        return 0;
    // The first two bytes give the length of the table; the rest is its memo file.
    const size_t tableSize = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const auto* bytes = reinterpret_cast<const char*>(data + 2);
    const QString table = dir.filePath(QStringLiteral("t.dbf"));
    put(table, bytes, qsizetype(tableSize));
    // The same memo bytes serve as either kind of memo file.
    for (const auto* memo : {"t.fpt", "t.dbt"})
        put(dir.filePath(QString::fromLatin1(memo)), bytes + tableSize, qsizetype(size - 2 - tableSize));
    try {
        dbf::Table t = dbf::Table::open(table);
        for (qint64 r = 1; r <= t.recordCount(); ++r) {
            for (int i = 0; i < t.fieldCount(); ++i) {
                try {
                    t.valueAt(r, i);
                } catch (const dbf::Error&) {
                }
            }
        }
        for (bool ok = t.first(); ok; ok = t.next())
            (void)t.record();
    } catch (const dbf::Error&) {
    }
    return 0;
}
