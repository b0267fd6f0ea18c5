#pragma once

#include "dbf/key_expression.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace dbf {

// What identifies the state of a table file, so that an index file saved for
// another state of the table is known to be stale.
struct TableStamp {
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 recordCount = 0;
    bool operator==(const TableStamp&) const = default;
};

// The entries of one index: (key, record number) pairs kept sorted by key and,
// within a key, by record number, in blocks so that an insertion moves little.
// A built or loaded index holds its entries in one buffer; a block gets its own
// copy only when it changes.
// Deleted rows have no entry. In a unique index only the first entry of each
// key, the first of those rows in stored order, belongs to the order.
class Index {
public:
    struct Pos {
        int block = 0;
        int entry = 0;
        bool operator==(const Pos&) const = default;
    };

    Index(KeyExpression expression, bool unique);

    const KeyExpression& expression() const { return expression_; }
    bool unique() const { return unique_; }
    int keyWidth() const { return width_; }
    qint64 size() const { return size_; }

    using RecordAt = std::function<const char*(qint64 recno)>; // nullptr: deleted
    void build(qint64 recordCount, const RecordAt& record);
    void clear();
    void insert(const char* key, qint64 recno);
    // Removes the entry of a row whose key was `key`; false when there was none.
    bool remove(const char* key, qint64 recno);

    // Positions. end() is one past the last entry.
    Pos begin() const { return {0, 0}; }
    Pos end() const;
    bool atEnd(Pos p) const;
    bool next(Pos& p) const;     // false when it reaches end()
    bool previous(Pos& p) const; // false when p was the first entry (p unchanged)
    Pos lastPos() const;         // end() when empty
    // First entry whose first `len` key bytes are not less than `key`.
    Pos lowerBound(const char* key, int len) const;
    // First entry whose first `len` key bytes are greater than `key`.
    Pos upperBound(const char* key, int len) const;
    // Where the entry of this row stands or would stand.
    Pos locate(const char* key, qint64 recno) const;
    // The entry of this row, end() when it has none.
    Pos find(const char* key, qint64 recno) const;
    const char* keyAt(Pos p) const;
    qint64 recnoAt(Pos p) const;
    // In a unique index: whether this entry is the first of its key.
    bool isFirstOfKey(Pos p) const;

    // The store's own file format; load() returns false, leaving the index empty,
    // for a file that is missing, damaged, of another format, another expression
    // or another state of the table.
    bool load(const QString& path, const TableStamp& stamp);
    void save(const QString& path, const TableStamp& stamp) const; // throws Error

    // Writes the file that build() and then save() would write, without holding
    // the index: the entries are sorted in runs of about `memory` bytes, those
    // that do not fit waiting in a temporary file beside it. A file that already
    // holds this very index is left as it is (when the memory holds eight bytes
    // for every row). Returns whether it wrote the file.
    // Throws Error.
    bool writeFile(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record,
                   qint64 memory) const;

private:
    struct Block {
        const char* shared = nullptr; // in slab_, until the block changes
        std::vector<char> own;
        int count = 0;
    };
    int entrySize() const { return width_ + 4; }
    const char* data(const Block& b) const { return b.shared ? b.shared : b.own.data(); }
    std::vector<char>& ownEntries(int block);
    void adoptSlab(qint64 entries);
    void splitIfFull(int block);
    void encodeEntry(char* out, const char* key, qint64 recno) const;
    Pos partitionPoint(const std::function<bool(const char* entry)>& less) const;
    QByteArray fileHead(const TableStamp& stamp, qint64 entries) const;
    bool fileHolds(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record) const;
    void writeSorted(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record,
                     qint64 memory) const;

    KeyExpression expression_;
    bool unique_ = false;
    int width_ = 0;
    qint64 size_ = 0;
    std::unique_ptr<char[]> slab_;
    std::vector<Block> blocks_; // each sorted, never empty
};

} // namespace dbf
