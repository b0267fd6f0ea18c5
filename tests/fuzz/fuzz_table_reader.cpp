// libFuzzer target: a table and its memo file from the input, opened, read
// through, written to and packed. Any outcome but a dbf::Error is a fault.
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
    // The first two bytes give the length of the table; the rest is the memo file.
    const size_t tableSize = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const auto* bytes = reinterpret_cast<const char*>(data + 2);
    const QString table = dir.filePath(QStringLiteral("t.dbf"));
    put(table, bytes, qsizetype(tableSize));
    put(dir.filePath(QStringLiteral("t.fpt")), bytes + tableSize, qsizetype(size - 2 - tableSize));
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
        // A repaired table takes a new row and a rewrite, and reads back.
        if (t.flavor() != dbf::Flavor::VisualFoxPro && t.flavor() != dbf::Flavor::VisualFoxProAutoinc) {
            t.appendBlank();
            for (int i = 0; i < t.fieldCount(); ++i) {
                if (t.fields()[i].type == 'M')
                    t.setValue(i, QStringLiteral("заметка"));
            }
            t.goTo(1);
            t.deleteRow();
            t.pack();
            for (bool ok = t.first(); ok; ok = t.next())
                (void)t.record();
        }
    } catch (const dbf::Error&) {
    }
    return 0;
}
