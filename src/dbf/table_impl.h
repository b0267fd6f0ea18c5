#pragma once

// The state of an open table, shared by the files of dbf::Table: table.cpp (opening,
// fields, values), table_cursor.cpp (the cursor and the order walk), table_rows.cpp
// (row writes and whole-table rewrites) and table_indexes.cpp (index upkeep). What a
// scan does on every row (reading a row, typed reads of the current one) stays inline.

#include "dbf/codepage.h"
#include "dbf/error.h"
#include "dbf/index.h"
#include "dbf/key_expression.h"
#include "dbf/memo_file.h"
#include "dbf/table.h"
#include "dbf/table_layout.h"
#include "dbf/value_codec.h"

#include <QFile>
#include <QHash>

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace dbf {

class TableWriter;

struct Table::Impl {
    static constexpr qint64 kCacheBytes = 256 * 1024;
    static constexpr qint64 kJumpBytes = 16 * 1024;
    static constexpr int kCacheSlots = 8;
    static constexpr char kDeleted = '*';

    Table* q = nullptr;
    QString path;
    TableLayout layout;
    mutable QFile file; // reads from const methods fill the cache
    MemoFile memo;
    MemoFile::Kind memoKind = MemoFile::Kind::Fpt;
    QList<Field> fields;          // the visible columns
    std::vector<int> columnOf;    // field index -> column index
    QHash<QString, int> byName;   // upper-case name -> field index
    // Names recently looked up as the caller spelt them, so that a scan by name
    // finds its fields without building upper-case keys for every row.
    mutable std::array<std::pair<QString, int>, 8> recentNames;
    mutable size_t nextRecent = 0;
    mutable std::vector<QString> texts; // by field: the last text read (textOf)
    QByteArray scope; // key prefix the cursor keeps to; empty: none
    QByteArray blankRow;

    // Cursor: the current row's bytes are a copy, so a read elsewhere never moves it.
    qint64 recno = 0;
    bool atEof = true;
    bool atBof = true;
    QByteArray row;
    Condition filter;

    // Open indexes; the one at `orderTag` controls the order (-1: stored order).
    struct OpenIndex {
        QString path;
        Index index;
        bool dirty = false;
        TableStamp saved; // the state of the table the file was saved for
    };
    std::vector<OpenIndex> indexes;
    int orderTag = -1;
    // The controlling index's entry of the current row, while nothing has moved it.
    mutable Index::Pos entry;
    mutable qint64 entryRecno = 0;

    // Rows read from the file: a walk reads far ahead into one slot; jumps, as an
    // index order makes, read small aligned chunks and keep the last few, since
    // the rows an order visits next tend to lie near each other.
    struct CacheSlot {
        QByteArray bytes;
        qint64 first = 0;
        qint64 rows = 0;
        quint64 used = 0;
        bool holds(qint64 r) const { return r >= first && r < first + rows; }
    };
    mutable std::array<CacheSlot, kCacheSlots> cache;
    mutable int lastSlot = 0;
    mutable quint64 cacheUse = 0;
    bool stamped = false;

    [[noreturn]] void fail(const QString& message) const { throw Error(path, message); }

    ~Impl()
    {
        // An index that cannot be saved now is found stale and rebuilt at the next open.
        try {
            saveIndexes();
        } catch (const Error&) {
        }
    }

    void openFile(const QString& resolved);
    void closeFiles();

    const Column& column(int field) const
    {
        if (field < 0 || field >= int(columnOf.size())) [[unlikely]]
            noSuchField(field);
        return layout.columns[size_t(columnOf[size_t(field)])];
    }
    [[noreturn, gnu::cold, gnu::noinline]] void noSuchField(int field) const
    {
        fail(QStringLiteral("Поле с номером %1 не найдено").arg(field + 1));
    }

    // Whether the text of the column is its bytes decoded (not a binary VFP value).
    static bool decodedAsBytes(const Column& c)
    {
        const char t = c.field.type;
        return t != 'I' && t != 'B' && t != 'Y' && t != 'T';
    }

    // The text of a field's bytes, in a string kept for the field and written
    // over once nobody else holds it, so that a scan of text fields allocates
    // nothing; a string still held elsewhere is left as it is (copy on write).
    QString textOf(int field, const char* bytes, qsizetype size) const
    {
        QString& s = texts[size_t(field)];
        if (s.isDetached() && s.capacity() >= size) {
            if (s.size() != size)
                s.resize(size);
        } else {
            s = QString(size, Qt::Uninitialized);
        }
        cp1251::decodeInto(bytes, size, reinterpret_cast<char16_t*>(s.data()));
        return s;
    }

    // The column of a typed read of the current row; nullptr when the value has
    // to come through valueOf (a memo, a VFP null).
    const Column* typedColumn(int field) const
    {
        const Column& c = column(field);
        if (isMemoType(c.field.type) || (c.nullBit >= 0 && codec::isNull(layout, c, row.constData())))
            return nullptr;
        return &c;
    }

    qint64 count() const { return layout.recordCount; }
    qint64 offsetOf(qint64 r) const { return layout.headerLength + (r - 1) * layout.recordLength; }

    // ---- reading rows ----------------------------------------------------

    void invalidateCache() const
    {
        for (CacheSlot& slot : cache)
            slot.rows = 0;
    }

    const char* rowData(qint64 r) const
    {
        if (r < 1 || r > count())
            fail(QStringLiteral("Записи %1 нет в таблице").arg(r));
        const CacheSlot& last = cache[size_t(lastSlot)];
        if (last.holds(r))
            return last.bytes.constData() + (r - last.first) * layout.recordLength;
        int slot = -1;
        for (int i = 0; i < kCacheSlots && slot < 0; ++i)
            if (cache[size_t(i)].holds(r))
                slot = i;
        if (slot < 0)
            slot = readRows(r);
        CacheSlot& hit = cache[size_t(slot)];
        hit.used = ++cacheUse;
        lastSlot = slot;
        return hit.bytes.constData() + (r - hit.first) * layout.recordLength;
    }

    // Reads the rows around r into a slot and returns it.
    int readRows(qint64 r) const;

    bool deletedAt(qint64 r) const { return rowData(r)[0] == kDeleted; }

    void load(qint64 r)
    {
        const char* data = rowData(r);
        if (row.size() != layout.recordLength)
            row.resize(layout.recordLength);
        std::memcpy(row.data(), data, size_t(layout.recordLength));
        recno = r;
        atEof = atBof = false;
    }

    void setEof()
    {
        recno = 0;
        atEof = true;
        atBof = false;
        row = blankRow;
    }

    void setBof()
    {
        recno = 0;
        atBof = true;
        atEof = false;
        row = blankRow;
    }

    // The value of column c in row r, whose bytes are `data`.
    QVariant valueOf(const Column& c, const char* data, qint64 r) const
    {
        if (isMemoType(c.field.type))
            return cp1251::decode(memoBytes(c, data, r));
        if (c.nullBit >= 0 && codec::isNull(layout, c, data))
            return {};
        return codec::decode(c, data);
    }

    QByteArray memoBytes(const Column& c, const char* data, qint64 r) const
    {
        return atRecord(r, c.field.name, [&] {
            const quint32 block = codec::memoBlock(c, data, path);
            return block == 0 ? QByteArray() : memo.read(block);
        });
    }

    // ---- cursor movement: the one place that knows the order of the rows ----
    // Stored order, or the order of the controlling index.

    Index* controlling() { return orderTag >= 0 ? &indexes[size_t(orderTag)].index : nullptr; }

    // The entry of row r in the controlling index, or where it would stand (a
    // deleted row has none but keeps its place for stepping on from it).
    Index::Pos entryOf(Index& ix, qint64 r) const;

    qint64 at(Index& ix, Index::Pos p) const
    {
        if (ix.atEnd(p))
            return 0;
        entry = p;
        entryRecno = ix.recnoAt(p);
        return entryRecno;
    }

    // In a unique index only the first entry of each key is in the order.
    bool inOrder(Index& ix, Index::Pos p) const { return !ix.unique() || ix.isFirstOfKey(p); }

    // Whether the entry is inside the scope (always, when there is none).
    bool inScope(Index& ix, Index::Pos p) const
    {
        return scope.isEmpty() || std::memcmp(ix.keyAt(p), scope.constData(), size_t(std::min<qsizetype>(scope.size(), ix.keyWidth()))) == 0;
    }
    int scopeLength(const Index& ix) const { return int(std::min<qsizetype>(scope.size(), ix.keyWidth())); }

    qint64 orderFirst();
    qint64 orderLast();
    qint64 orderNext(qint64 r);
    qint64 orderPrevious(qint64 r);

    // Makes r current when it is visible (not deleted, meeting the filter).
    bool accept(qint64 r)
    {
        if (deletedAt(r))
            return false;
        load(r);
        return !filter || filter(*q);
    }

    // From r (included) in the order, forwards or backwards, to a visible row.
    qint64 walk(qint64 r, bool forward);

    // The first (or last) visible row; at eof and bof when there is none.
    bool end(bool forward);
    bool first() { return end(true); }
    bool last() { return end(false); }

    // One visible row on; past the end stands at eof (forwards) or bof.
    bool step(bool forward);
    bool next() { return step(true); }
    bool previous() { return step(false); }

    struct Position {
        qint64 recno;
        bool eof;
        bool bof;
    };
    Position position() const { return {recno, atEof, atBof}; }
    void restore(const Position& p)
    {
        if (p.recno >= 1 && p.recno <= count()) {
            load(p.recno);
        } else if (p.bof) {
            setBof();
        } else {
            setEof();
        }
    }

    // ---- writing rows: every change of the file passes through these -----

    void writeAt(qint64 pos, const char* data, qint64 n);
    void patchCache(qint64 r, qint64 at, const char* data, qint64 n) const;
    void stampDate();

    // The one place where the values of an existing row change.
    void writeRow(qint64 r, const QByteArray& bytes);

    // Adds a row at the end: the row (with the end mark), then the header's count.
    void appendRow(const QByteArray& bytes);
    void setDeleted(qint64 r, bool deleted);

    void requireRow() const
    {
        if (recno < 1)
            fail(QStringLiteral("Нет текущей записи"));
    }

    // Puts the values into the image of row r (0: a new row); memo texts go to their
    // blocks before the row points at them. A value that cannot be stored throws
    // before anything is written.
    void fill(QByteArray& image, const std::vector<std::pair<int, QVariant>>& values, qint64 r);

    // The values that differ from the current row's: a value read and written back
    // keeps its bytes, even where writing it anew would give others (a number wider
    // than its decimals allow, an impossible date, a '?' logical). Text is written
    // back as it was read, so it is not compared.
    std::vector<std::pair<int, QVariant>> changed(std::vector<std::pair<int, QVariant>> values) const;
    std::vector<std::pair<int, QVariant>> fromMap(const QVariantMap& values, bool withMemo) const;

    // ---- whole-table rewrites --------------------------------------------

    std::unique_ptr<TableWriter> writerFor(const QString& target, const TableLayout& shape) const;

    // Puts the rewritten table in place of this one and opens it.
    void replaceBy(TableWriter& writer);
    void pack();
    void checkMemos() const;
    void zap();

    // ---- index maintenance -----------------------------------------------

    void addEntry(OpenIndex& o, const char* data, qint64 r);
    void removeEntry(OpenIndex& o, const char* data, qint64 r);

    // A row's values change from `before` to `after`: its entries move with its keys.
    void rekey(qint64 r, const char* before, const char* after);
    void build(OpenIndex& o);
    void rebuildIndexes();

    // What the index files are saved against: the table file as it is now.
    TableStamp stamp() const;
    void saveIndexes();
    RecordLayout keyLayout() const;
    KeyExpression parseKey(const QString& expression) const;
    Index& requireOrder();

    [[noreturn]] static void notOpen() { throw Error(QString(), QStringLiteral("Таблица не открыта")); }
};

} // namespace dbf

#define DBF_REQUIRE_OPEN() \
    if (!d)                \
    Impl::notOpen()
