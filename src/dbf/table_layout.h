#pragma once

#include "dbf/field.h"
#include "dbf/table.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <vector>

namespace dbf {

// One column of the stored row, hidden system columns (VFP _NullFlags) included.
struct Column {
    Field field;
    int offset = 0;   // from the start of the row; the deletion mark is byte 0
    quint8 flags = 0; // VFP field flags
    int nullBit = -1; // VFP: its bit in _NullFlags when the column may be null
    bool system = false;
};

// The header of a table file: what the rows look like and how many there are.
struct TableLayout {
    static constexpr int kDescriptorSize = 32;
    static constexpr int kBacklinkSize = 263; // VFP: after the field list
    static constexpr int kMaxFields = 255;

    quint8 version = 0x03;
    quint8 codePage = 0xC9;
    int headerLength = 0;
    int recordLength = 0;
    qint64 recordCount = 0;
    QByteArray header;           // the raw header, kept for rewrites in the same flavour
    std::vector<Column> columns; // in stored order
    int nullFlagsColumn = -1;
    QStringList warnings;        // repairs made while reading
    qint64 extraBytes = 0;       // after the counted rows and their end mark, when warned of

    Flavor flavor() const;
    bool visualFoxPro() const { return version == 0x30 || version == 0x31; }
    bool hasMemo() const;
    int memoWidth() const { return visualFoxPro() ? 4 : 10; }

    // Reads and validates the header of an open file; throws Error naming it.
    static TableLayout read(QFile& file, const QString& name);
    // The layout of a new table in the default flavour; throws Error for a bad field.
    static TableLayout build(const QList<Field>& fields, const QString& name);

    // The header with this record count and today's date.
    QByteArray headerImage() const;
    // Bytes 1..7 of the header: last update date and record count.
    static QByteArray stamp(qint64 count);
};

inline bool isMemoType(char type) { return type == 'M' || type == 'G' || type == 'P'; }

} // namespace dbf
