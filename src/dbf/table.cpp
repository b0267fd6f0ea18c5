#include "dbf/table.h"
#include "dbf/codepage.h"
#include "dbf/file_gate.h"
#include "dbf/file_lookup.h"
#include "dbf/index.h"
#include "dbf/key_expression.h"
#include "dbf/memo_file.h"
#include "dbf/table_layout.h"
#include "dbf/table_writer.h"
#include "dbf/value_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <array>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace dbf {
namespace {

constexpr qint64 kCacheBytes = 256 * 1024;
constexpr qint64 kJumpBytes = 16 * 1024;
constexpr int kCacheSlots = 8;
constexpr char kDeleted = '*';

MemoFile::Kind memoKindOf(const TableLayout& t, const QString& path)
{
    if (t.version == 0x83)
        return MemoFile::Kind::Dbt;
    if (t.version == 0x03 && !QFile::exists(memoPathFor(path, u".fpt")) && QFile::exists(memoPathFor(path, u".dbt")))
        return MemoFile::Kind::Dbt;
    return MemoFile::Kind::Fpt;
}

} // namespace

struct Table::Impl {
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

    void openFile(const QString& resolved)
    {
        path = resolved;
        TableWriter::finishInterrupted(resolved);
        file.setFileName(resolved);
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)
            && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw Error(path, QStringLiteral("Таблица не открывается: ") + file.errorString(), Error::Cause::System);
        layout = TableLayout::read(file, path);
        fields.clear();
        columnOf.clear();
        byName.clear();
        recentNames.fill({});
        texts.clear();
        for (int i = 0; i < int(layout.columns.size()); ++i) {
            const Column& c = layout.columns[size_t(i)];
            if (c.system)
                continue;
            byName.insert(c.field.name.toUpper(), int(fields.size()));
            fields.append(c.field);
            columnOf.push_back(i);
        }
        texts.resize(size_t(fields.size()));
        blankRow = QByteArray(layout.recordLength, ' ');
        for (const Column& c : layout.columns)
            codec::blank(c, blankRow.data());
        if (layout.hasMemo()) {
            memoKind = memoKindOf(layout, path);
            memo.open(memoPathFor(path, memoKind == MemoFile::Kind::Fpt ? u".fpt" : u".dbt"), memoKind);
        }
        invalidateCache();
        stamped = false;
        setEof();
    }

    void closeFiles()
    {
        memo.close();
        file.close();
        invalidateCache();
    }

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
    int readRows(qint64 r) const
    {
        const CacheSlot& last = cache[size_t(lastSlot)];
        const bool walking = last.rows > 0 && (r == last.first + last.rows || r == last.first - 1);
        qint64 first = r;
        qint64 rows = 1;
        int slot = lastSlot;
        if (walking) {
            // Walking backwards loads the rows before r, forwards the rows after it.
            rows = std::max<qint64>(1, kCacheBytes / layout.recordLength);
            if (r < last.first)
                first = std::max<qint64>(1, r - rows + 1);
        } else {
            rows = std::max<qint64>(1, kJumpBytes / layout.recordLength);
            first = (r - 1) / rows * rows + 1;
            for (int i = 0; i < kCacheSlots; ++i)
                if (cache[size_t(i)].used < cache[size_t(slot)].used || cache[size_t(i)].rows == 0)
                    slot = i;
        }
        const qint64 n = std::min(rows, count() - first + 1);
        CacheSlot& into = cache[size_t(slot)];
        into.rows = 0;
        into.bytes.resize(n * layout.recordLength);
        if (!file.seek(offsetOf(first)) || file.read(into.bytes.data(), into.bytes.size()) != into.bytes.size()) {
            invalidateCache();
            fail(QStringLiteral("Ошибка чтения записи %1").arg(r));
        }
        into.first = first;
        into.rows = n;
        return slot;
    }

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
    Index::Pos entryOf(Index& ix, qint64 r) const
    {
        if (entryRecno == r && !ix.atEnd(entry) && ix.recnoAt(entry) == r)
            return entry;
        char key[KeyExpression::kMaxWidth];
        ix.expression().evaluateInto(rowData(r), key);
        return ix.locate(key, r);
    }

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

    qint64 orderFirst()
    {
        Index* ix = controlling();
        if (!ix)
            return count() > 0 ? 1 : 0;
        const Index::Pos p = scope.isEmpty() ? ix->begin() : ix->lowerBound(scope.constData(), scopeLength(*ix));
        if (!ix->atEnd(p) && !inScope(*ix, p))
            return 0;
        return at(*ix, p);
    }
    qint64 orderLast()
    {
        Index* ix = controlling();
        if (!ix)
            return count();
        Index::Pos p = ix->lastPos();
        if (!scope.isEmpty()) {
            p = ix->upperBound(scope.constData(), scopeLength(*ix));
            if (!ix->previous(p) || !inScope(*ix, p))
                return 0;
        }
        while (!ix->atEnd(p) && !inOrder(*ix, p))
            ix->previous(p);
        return at(*ix, p);
    }
    qint64 orderNext(qint64 r)
    {
        Index* ix = controlling();
        if (!ix)
            return r < count() ? r + 1 : 0;
        Index::Pos p = entryOf(*ix, r);
        if (!ix->atEnd(p) && ix->recnoAt(p) == r)
            ix->next(p);
        while (!ix->atEnd(p) && !inOrder(*ix, p))
            ix->next(p);
        if (!ix->atEnd(p) && !inScope(*ix, p))
            return 0;
        return at(*ix, p);
    }
    qint64 orderPrevious(qint64 r)
    {
        Index* ix = controlling();
        if (!ix)
            return r > 1 ? r - 1 : 0;
        Index::Pos p = entryOf(*ix, r);
        if (!ix->previous(p))
            return 0;
        while (!inOrder(*ix, p))
            ix->previous(p);
        if (!inScope(*ix, p))
            return 0;
        return at(*ix, p);
    }

    // Makes r current when it is visible (not deleted, meeting the filter).
    bool accept(qint64 r)
    {
        if (deletedAt(r))
            return false;
        load(r);
        return !filter || filter(*q);
    }

    // From r (included) in the order, forwards or backwards, to a visible row.
    qint64 walk(qint64 r, bool forward)
    {
        while (r != 0 && !accept(r))
            r = forward ? orderNext(r) : orderPrevious(r);
        return r;
    }

    // The first (or last) visible row; at eof and bof when there is none.
    bool end(bool forward)
    {
        if (walk(forward ? orderFirst() : orderLast(), forward) != 0)
            return true;
        setEof();
        atBof = true;
        return false;
    }
    bool first() { return end(true); }
    bool last() { return end(false); }

    // One visible row on; past the end stands at eof (forwards) or bof.
    bool step(bool forward)
    {
        if (forward ? atEof : atBof)
            return false;
        if (forward ? atBof : atEof)
            return end(forward);
        if (walk(forward ? orderNext(recno) : orderPrevious(recno), forward) != 0)
            return true;
        forward ? setEof() : setBof();
        return false;
    }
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

    void writeAt(qint64 pos, const char* data, qint64 n)
    {
        if (const int refused = writeRefused())
            throw Error(path, QStringLiteral("Ошибка записи файла: ") + refusalText(refused), Error::Cause::System);
        if (!file.seek(pos) || file.write(data, n) != n) {
            invalidateCache(); // part of it may have reached the file
            throw Error(path, QStringLiteral("Ошибка записи файла: ") + file.errorString(), Error::Cause::System);
        }
    }

    void patchCache(qint64 r, qint64 at, const char* data, qint64 n) const
    {
        for (CacheSlot& slot : cache)
            if (slot.holds(r))
                std::memcpy(slot.bytes.data() + (r - slot.first) * layout.recordLength + at, data, size_t(n));
    }

    void stampDate()
    {
        if (stamped)
            return;
        const QByteArray s = TableLayout::stamp(count());
        writeAt(1, s.constData(), 3);
        layout.header.replace(1, 3, s.left(3));
        stamped = true;
    }

    // The one place where the values of an existing row change.
    void writeRow(qint64 r, const QByteArray& bytes)
    {
        // The file first: a failed write must leave the indexes as the rows are.
        // The cached old bytes give the old keys; the write does not touch the cache.
        const char* before = rowData(r);
        writeAt(offsetOf(r), bytes.constData(), layout.recordLength);
        if (before[0] != kDeleted)
            rekey(r, before, bytes.constData());
        patchCache(r, 0, bytes.constData(), layout.recordLength);
        if (r == recno)
            row = bytes;
        stampDate();
    }

    // Adds a row at the end: the row (with the end mark), then the header's count.
    void appendRow(const QByteArray& bytes)
    {
        const qint64 r = count() + 1;
        QByteArray image = bytes;
        image.append('\x1A');
        writeAt(offsetOf(r), image.constData(), image.size());
        const QByteArray s = TableLayout::stamp(r);
        writeAt(1, s.constData(), s.size());
        layout.header.replace(1, s.size(), s);
        layout.recordCount = r;
        stamped = true;
        for (OpenIndex& o : indexes)
            addEntry(o, bytes.constData(), r);
        row = bytes;
        recno = r;
        atEof = atBof = false;
    }

    void setDeleted(qint64 r, bool deleted)
    {
        const char mark = deleted ? kDeleted : ' ';
        if (rowData(r)[0] == mark)
            return;
        // The file first: a failed write must leave the indexes as the rows are.
        writeAt(offsetOf(r), &mark, 1);
        for (OpenIndex& o : indexes) {
            if (deleted)
                removeEntry(o, rowData(r), r);
            else
                addEntry(o, rowData(r), r);
        }
        patchCache(r, 0, &mark, 1);
        if (r == recno)
            row[0] = mark;
        stampDate();
    }

    void requireRow() const
    {
        if (recno < 1)
            fail(QStringLiteral("Нет текущей записи"));
    }

    // Puts the values into the image of row r (0: a new row); memo texts go to their
    // blocks before the row points at them. A value that cannot be stored throws
    // before anything is written.
    void fill(QByteArray& image, const std::vector<std::pair<int, QVariant>>& values, qint64 r)
    {
        if (r > 0)
            return atRecord(r, QString(), [&] { fill(image, values, 0); });
        std::vector<std::pair<const Column*, QByteArray>> memos;
        for (const auto& [field, value] : values) {
            const Column& c = column(field);
            if (isMemoType(c.field.type)) {
                const QString text = value.toString();
                QByteArray bytes(text.size(), Qt::Uninitialized);
                if (const qsizetype bad = cp1251::encodeInto(text, bytes.data()); bad >= 0)
                    throw codec::unrepresentable(c, text.at(bad), path);
                memos.emplace_back(&c, bytes);
                codec::setNull(layout, c, value.isNull(), image.data());
                continue;
            }
            codec::encode(c, value, image.data(), path);
            codec::setNull(layout, c, value.isNull(), image.data());
        }
        for (const auto& [c, bytes] : memos) {
            quint32 old = 0;
            try {
                old = codec::memoBlock(*c, image.constData(), path);
            } catch (const Error&) {
                // a damaged pointer is simply replaced
            }
            codec::setMemoBlock(*c, memo.write(old, bytes), image.data());
        }
    }

    // The values that differ from the current row's: a value read and written back
    // keeps its bytes, even where writing it anew would give others (a number wider
    // than its decimals allow, an impossible date, a '?' logical). Text is written
    // back as it was read, so it is not compared.
    std::vector<std::pair<int, QVariant>> changed(std::vector<std::pair<int, QVariant>> values) const
    {
        std::erase_if(values, [this](const std::pair<int, QVariant>& v) {
            const Column& c = column(v.first);
            return c.field.type != 'C' && !isMemoType(c.field.type) && v.second == valueOf(c, row.constData(), recno);
        });
        return values;
    }

    std::vector<std::pair<int, QVariant>> fromMap(const QVariantMap& values, bool withMemo) const
    {
        std::vector<std::pair<int, QVariant>> out;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const int field = byName.value(it.key().toUpper(), -1);
            if (field < 0)
                continue;
            const char type = fields[field].type;
            if (!withMemo && isMemoType(type))
                continue;
            out.emplace_back(field, it.value());
        }
        return out;
    }

    // ---- whole-table rewrites --------------------------------------------

    std::unique_ptr<TableWriter> writerFor(const QString& target, const TableLayout& shape) const
    {
        TableLayout t = shape;
        t.recordCount = 0;
        return std::make_unique<TableWriter>(target, t, memoKind, memo.isOpen() ? memo.blockSize() : MemoFile::kDefaultBlockSize);
    }

    // Puts the rewritten table in place of this one and opens it.
    void replaceBy(TableWriter& writer)
    {
        closeFiles();
        try {
            writer.commit();
        } catch (...) {
            // Whichever table now stands (the commit may have been completed at the
            // open), the indexes are made from it.
            openFile(path);
            rebuildIndexes();
            throw;
        }
        openFile(path);
    }

    void pack()
    {
        auto writer = writerFor(path, layout);
        for (qint64 r = 1; r <= count(); ++r) {
            const char* data = rowData(r);
            if (data[0] != kDeleted)
                writer->add(data, &memo, path, r);
        }
        replaceBy(*writer);
        rebuildIndexes();
        first();
    }

    void checkMemos() const
    {
        if (!memo.isOpen())
            return;
        for (qint64 r = 1; r <= count(); ++r) {
            const char* data = rowData(r);
            if (data[0] == kDeleted)
                continue;
            for (const Column& c : layout.columns) {
                if (isMemoType(c.field.type))
                    atRecord(r, c.field.name, [&] { memo.check(codec::memoBlock(c, data, path)); });
            }
        }
    }

    void zap()
    {
        auto writer = writerFor(path, layout);
        replaceBy(*writer);
        rebuildIndexes();
    }

    // ---- index maintenance -----------------------------------------------

    void addEntry(OpenIndex& o, const char* data, qint64 r)
    {
        char key[KeyExpression::kMaxWidth];
        o.index.expression().evaluateInto(data, key);
        o.index.insert(key, r);
        o.dirty = true;
        entryRecno = 0;
    }

    void removeEntry(OpenIndex& o, const char* data, qint64 r)
    {
        char key[KeyExpression::kMaxWidth];
        o.index.expression().evaluateInto(data, key);
        o.index.remove(key, r);
        o.dirty = true;
        entryRecno = 0;
    }

    // A row's values change from `before` to `after`: its entries move with its keys.
    void rekey(qint64 r, const char* before, const char* after)
    {
        for (OpenIndex& o : indexes) {
            const KeyExpression& e = o.index.expression();
            if (!e.differs(before, after))
                continue;
            char oldKey[KeyExpression::kMaxWidth];
            char newKey[KeyExpression::kMaxWidth];
            e.evaluateInto(before, oldKey);
            e.evaluateInto(after, newKey);
            if (std::memcmp(oldKey, newKey, size_t(e.width())) == 0)
                continue;
            o.index.remove(oldKey, r);
            o.index.insert(newKey, r);
            o.dirty = true;
            entryRecno = 0;
        }
    }

    void build(OpenIndex& o)
    {
        o.index.build(count(), [this](qint64 r) { const char* data = rowData(r); return data[0] == kDeleted ? nullptr : data; });
        o.dirty = true;
        entryRecno = 0;
    }

    void rebuildIndexes()
    {
        for (OpenIndex& o : indexes)
            build(o);
        saveIndexes();
    }

    // What the index files are saved against: the table file as it is now.
    TableStamp stamp() const
    {
        struct stat st{};
        TableStamp t;
        t.recordCount = count();
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            t.size = qint64(st.st_size);
            t.mtimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        }
        return t;
    }

    void saveIndexes()
    {
        if (indexes.empty())
            return;
        const TableStamp now = stamp();
        for (OpenIndex& o : indexes) {
            // An edit that moved no key still makes the saved file stale.
            if (!o.dirty && o.saved == now)
                continue;
            o.index.save(o.path, now);
            o.dirty = false;
            o.saved = now;
        }
    }

    RecordLayout keyLayout() const
    {
        RecordLayout l;
        l.fields = fields;
        for (int c : columnOf)
            l.offsets.append(layout.columns[size_t(c)].offset);
        l.recordLength = layout.recordLength;
        return l;
    }

    KeyExpression parseKey(const QString& expression) const
    {
        try {
            return KeyExpression::parse(expression, keyLayout());
        } catch (const Error& error) {
            throw Error(path, error.message());
        }
    }

    Index& requireOrder()
    {
        Index* ix = controlling();
        if (!ix)
            fail(QStringLiteral("Для поиска не открыт индекс"));
        return *ix;
    }
};

// ---- opening, creating -------------------------------------------------------

Table::Table() = default;
Table::Table(std::unique_ptr<Impl> impl) : d(std::move(impl)) { d->q = this; }
Table::Table(Table&& other) noexcept : d(std::move(other.d))
{
    if (d)
        d->q = this;
}
Table& Table::operator=(Table&& other) noexcept
{
    d = std::move(other.d);
    if (d)
        d->q = this;
    return *this;
}
Table::~Table() = default;

Table Table::open(const QString& path)
{
    const QString resolved = findFile(path);
    TableWriter::finishInterrupted(resolved);
    if (!QFileInfo(resolved).isFile())
        throw Error(path, QStringLiteral("Таблица не найдена"));
    auto impl = std::make_unique<Impl>();
    impl->openFile(resolved);
    Table t(std::move(impl));
    t.first();
    return t;
}

Table Table::create(const QString& path, const QList<Field>& fields)
{
    const QString target = findFile(path);
    const TableLayout layout = TableLayout::build(fields, target);
    TableWriter(target, layout, MemoFile::Kind::Fpt, MemoFile::kDefaultBlockSize).commit();
    return open(target);
}

bool Table::exists(const QString& path) { return QFileInfo(findFile(path)).isFile(); }

std::optional<qint64> Table::unfinishedAppend(const QString& path)
{
    const Table t = open(path);
    const TableLayout& l = t.d->layout;
    if (l.warnings.size() != 1 || l.extraBytes == 0 || l.extraBytes > qint64(l.recordLength) + 1)
        return std::nullopt;
    const qint64 rowsEnd = l.headerLength + l.recordCount * l.recordLength;
    // What an append wrote begins with a deletion mark.
    QFile file(t.d->path);
    char mark = 0;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(rowsEnd) || file.read(&mark, 1) != 1 || (mark != ' ' && mark != '*'))
        return std::nullopt;
    return rowsEnd;
}

void Table::remove(const QString& path)
{
    const QString table = findFile(path);
    TableWriter::discardPending(table);
    if (!QFileInfo(table).isFile())
        return;
    for (const auto suffix : {u".fpt", u".dbt"}) {
        const QString memo = memoPathFor(table, QStringView(suffix));
        if (QFile::exists(memo) && !QFile::remove(memo))
            throw Error(memo, QStringLiteral("Не удалось удалить файл"));
    }
    if (!QFile::remove(table))
        throw Error(table, QStringLiteral("Не удалось удалить таблицу"));
}

bool Table::isOpen() const { return d != nullptr; }
void Table::close() { d.reset(); }

namespace {
[[noreturn]] void notOpen() { throw Error(QString(), QStringLiteral("Таблица не открыта")); }
} // namespace

#define DBF_REQUIRE_OPEN() \
    if (!d)                \
    notOpen()

QString Table::path() const { return d ? d->path : QString(); }
Flavor Table::flavor() const
{
    DBF_REQUIRE_OPEN();
    return d->layout.flavor();
}
QStringList Table::warnings() const
{
    DBF_REQUIRE_OPEN();
    return d->layout.warnings;
}

const QList<Field>& Table::fields() const
{
    DBF_REQUIRE_OPEN();
    return d->fields;
}
int Table::fieldCount() const { return d ? int(d->fields.size()) : 0; }
int Table::fieldIndex(QStringView name) const
{
    DBF_REQUIRE_OPEN();
    for (const auto& [known, field] : d->recentNames)
        if (!known.isNull() && known == name)
            return field;
    const int field = d->byName.value(name.trimmed().toString().toUpper(), -1);
    d->recentNames[d->nextRecent] = {name.toString(), field};
    d->nextRecent = (d->nextRecent + 1) % d->recentNames.size();
    return field;
}
int Table::requireField(QStringView name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        d->fail(QStringLiteral("Поле %1 не найдено").arg(name));
    return i;
}

// ---- cursor ---------------------------------------------------------------------

bool Table::first()
{
    DBF_REQUIRE_OPEN();
    return d->first();
}
bool Table::last()
{
    DBF_REQUIRE_OPEN();
    return d->last();
}
bool Table::next()
{
    DBF_REQUIRE_OPEN();
    return d->next();
}
bool Table::previous()
{
    DBF_REQUIRE_OPEN();
    return d->previous();
}
bool Table::goTo(qint64 recno)
{
    DBF_REQUIRE_OPEN();
    if (recno < 1 || recno > d->count() || d->deletedAt(recno)) {
        d->setEof();
        return false;
    }
    d->load(recno);
    return true;
}
bool Table::eof() const { return !d || d->atEof; }
bool Table::bof() const { return !d || d->atBof; }
qint64 Table::recno() const { return d ? d->recno : 0; }
qint64 Table::recordCount() const { return d ? d->count() : 0; }

qint64 Table::count() const
{
    DBF_REQUIRE_OPEN();
    qint64 n = 0;
    if (Index* ix = d->controlling(); ix && !d->scope.isEmpty()) {
        const auto saved = d->position();
        try {
            for (Index::Pos p = ix->lowerBound(d->scope.constData(), d->scopeLength(*ix)); !ix->atEnd(p) && d->inScope(*ix, p); ix->next(p)) {
                if (!d->inOrder(*ix, p))
                    continue;
                const qint64 r = ix->recnoAt(p);
                n += (d->filter ? d->accept(r) : !d->deletedAt(r)) ? 1 : 0;
            }
        } catch (...) {
            d->restore(saved);
            throw;
        }
        d->restore(saved);
        return n;
    }
    if (!d->filter) {
        for (qint64 r = 1; r <= d->count(); ++r)
            n += d->deletedAt(r) ? 0 : 1;
        return n;
    }
    const auto saved = d->position();
    try {
        for (qint64 r = 1; r <= d->count(); ++r)
            n += d->accept(r) ? 1 : 0;
    } catch (...) {
        d->restore(saved);
        throw;
    }
    d->restore(saved);
    return n;
}

// ---- values ---------------------------------------------------------------------

QVariant Table::value(int field) const
{
    DBF_REQUIRE_OPEN();
    return d->valueOf(d->column(field), d->row.constData(), d->recno);
}
QVariant Table::value(QStringView name) const { return value(requireField(name)); }

QString Table::text(int field) const
{
    DBF_REQUIRE_OPEN();
    const Column& c = d->column(field);
    if (isMemoType(c.field.type))
        return value(field).toString();
    if (!d->decodedAsBytes(c))
        return codec::text(c, d->row.constData());
    return d->textOf(field, d->row.constData() + c.offset, c.field.width);
}
QString Table::trimmedText(int field) const
{
    DBF_REQUIRE_OPEN();
    const Column& c = d->column(field);
    if (isMemoType(c.field.type) || !d->decodedAsBytes(c)) {
        QString s = text(field);
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == u' ')
            --n;
        s.truncate(n);
        return s;
    }
    const char* bytes = d->row.constData() + c.offset;
    qsizetype n = c.field.width;
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return d->textOf(field, bytes, n);
}
double Table::number(int field) const
{
    DBF_REQUIRE_OPEN();
    if (const Column* c = d->typedColumn(field))
        return codec::number(*c, d->row.constData());
    return value(field).toDouble();
}
QDate Table::date(int field) const
{
    DBF_REQUIRE_OPEN();
    if (const Column* c = d->typedColumn(field))
        return codec::date(*c, d->row.constData());
    return value(field).toDate();
}
bool Table::logical(int field) const
{
    DBF_REQUIRE_OPEN();
    if (const Column* c = d->typedColumn(field))
        return codec::logical(*c, d->row.constData());
    return value(field).toBool();
}

QString Table::text(QStringView name) const { return text(requireField(name)); }
QString Table::trimmedText(QStringView name) const { return trimmedText(requireField(name)); }
double Table::number(QStringView name) const { return number(requireField(name)); }
QDate Table::date(QStringView name) const { return date(requireField(name)); }
bool Table::logical(QStringView name) const { return logical(requireField(name)); }

QVariant Table::valueAt(qint64 recno, int field) const
{
    DBF_REQUIRE_OPEN();
    return d->valueOf(d->column(field), d->rowData(recno), recno);
}
QByteArray Table::rawRecord(qint64 recno) const
{
    DBF_REQUIRE_OPEN();
    return QByteArray(d->rowData(recno), d->layout.recordLength);
}

void Table::setValue(int field, const QVariant& value)
{
    DBF_REQUIRE_OPEN();
    d->requireRow();
    QByteArray image = d->row;
    d->fill(image, d->changed({{field, value}}), d->recno);
    d->writeRow(d->recno, image);
}
void Table::setValue(QStringView name, const QVariant& value) { setValue(requireField(name), value); }

QVariantMap Table::record(bool withMemo) const
{
    DBF_REQUIRE_OPEN();
    QVariantMap out;
    for (int i = 0; i < int(d->fields.size()); ++i) {
        if (!withMemo && isMemoType(d->fields[i].type))
            continue;
        out.insert(d->fields[i].name, value(i));
    }
    return out;
}

void Table::setRecord(const QVariantMap& values, bool withMemo)
{
    DBF_REQUIRE_OPEN();
    d->requireRow();
    QByteArray image = d->row;
    d->fill(image, d->changed(d->fromMap(values, withMemo)), d->recno);
    d->writeRow(d->recno, image);
}

// ---- rows -----------------------------------------------------------------------

void Table::appendBlank()
{
    DBF_REQUIRE_OPEN();
    d->appendRow(d->blankRow);
}

void Table::append(const QVariantMap& values, bool withMemo)
{
    DBF_REQUIRE_OPEN();
    QByteArray image = d->blankRow;
    d->fill(image, d->fromMap(values, withMemo), 0);
    d->appendRow(image);
}

void Table::deleteRow()
{
    DBF_REQUIRE_OPEN();
    d->requireRow();
    d->setDeleted(d->recno, true);
}

void Table::recall(qint64 recno)
{
    DBF_REQUIRE_OPEN();
    if (recno >= 1 && recno <= d->count())
        d->setDeleted(recno, false);
}

bool Table::isDeleted(qint64 recno) const
{
    DBF_REQUIRE_OPEN();
    return recno >= 1 && recno <= d->count() && d->deletedAt(recno);
}

void Table::checkMemos() const
{
    DBF_REQUIRE_OPEN();
    d->checkMemos();
}

void Table::pack()
{
    DBF_REQUIRE_OPEN();
    d->pack();
}

void Table::zap()
{
    DBF_REQUIRE_OPEN();
    d->zap();
}

void Table::setFilter(Condition condition)
{
    DBF_REQUIRE_OPEN();
    d->filter = std::move(condition);
    d->first();
}

qint64 Table::deleteWhere(const Condition& condition)
{
    DBF_REQUIRE_OPEN();
    const auto saved = d->position();
    qint64 n = 0;
    try {
        for (qint64 r = 1; r <= d->count(); ++r) {
            if (d->deletedAt(r))
                continue;
            d->load(r);
            if (!condition || condition(*this)) {
                d->setDeleted(r, true);
                ++n;
            }
        }
    } catch (...) {
        d->restore(saved);
        throw;
    }
    d->restore(saved);
    return n;
}

// ---- bulk operations ----------------------------------------------------------

qint64 Table::selectInto(const QString& path, const Condition& condition)
{
    DBF_REQUIRE_OPEN();
    const QString target = findFile(path);
    if (QFileInfo(target) == QFileInfo(d->path))
        d->fail(QStringLiteral("Нельзя выбрать записи таблицы в неё саму"));
    auto writer = d->writerFor(target, d->layout);
    const auto saved = d->position();
    try {
        for (bool ok = d->first(); ok; ok = d->next()) {
            if (!condition || condition(*this))
                writer->add(d->row.constData(), &d->memo, d->path, d->recno);
        }
    } catch (...) {
        d->restore(saved);
        throw;
    }
    d->restore(saved);
    writer->commit();
    return writer->rows();
}

qint64 Table::appendFrom(const QString& path, const Condition& condition)
{
    DBF_REQUIRE_OPEN();
    Table source = Table::open(path);
    struct Pair {
        int from;
        int to;
        bool raw; // same type and size: the bytes are copied as they are
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < source.fieldCount(); ++i) {
        const Field& f = source.fields()[i];
        const int to = fieldIndex(f.name);
        if (to < 0)
            continue;
        const Field& g = d->fields[to];
        const bool sameShape = f.type == g.type && f.width == g.width && f.decimals == g.decimals;
        const bool raw = sameShape && !isMemoType(f.type) && source.d->column(i).nullBit < 0 && d->column(to).nullBit < 0;
        pairs.push_back({i, to, raw});
    }
    qint64 n = 0;
    for (bool ok = source.first(); ok; ok = source.next()) {
        if (condition && !condition(source))
            continue;
        QByteArray image = d->blankRow;
        std::vector<std::pair<int, QVariant>> values;
        for (const Pair& p : pairs) {
            const Column& from = source.d->column(p.from);
            const Column& to = d->column(p.to);
            if (p.raw) {
                std::memcpy(image.data() + to.offset, source.d->row.constData() + from.offset, size_t(to.field.width));
                continue;
            }
            QVariant v = source.value(p.from);
            if (to.field.type == 'C' && !isMemoType(from.field.type) && from.field.type != 'C')
                v = source.text(from.field.name).trimmed();
            if (isMemoType(to.field.type)) {
                values.emplace_back(p.to, v);
                continue;
            }
            // A value that does not convert or fit stays blank.
            try {
                codec::encode(to, v, image.data(), d->path);
            } catch (const Error&) {
                codec::blank(to, image.data());
            }
        }
        d->fill(image, values, 0);
        d->appendRow(image);
        ++n;
    }
    return n;
}

void Table::copyMemoToFile(QStringView field, const QString& path) const
{
    const int i = requireField(field);
    const Column& c = d->column(i);
    if (!isMemoType(c.field.type))
        d->fail(QStringLiteral("Поле %1 не является мемо-полем").arg(field));
    const QByteArray bytes = d->memoBytes(c, d->row.constData(), d->recno);
    saveWhole(path, bytes, QStringLiteral("Не удалось записать файл"));
}

void Table::createEmptyLike(const QString& path) const
{
    DBF_REQUIRE_OPEN();
    const QString target = findFile(path);
    if (QFileInfo(target) == QFileInfo(d->path))
        d->fail(QStringLiteral("Нельзя заменить открытую таблицу пустой"));
    d->writerFor(target, d->layout)->commit();
}

// ---- indexes ------------------------------------------------------------------

int Table::openIndex(const QString& indexPath, const QString& expression, bool unique)
{
    DBF_REQUIRE_OPEN();
    const QString file = findFile(indexPath);
    for (size_t i = 0; i < d->indexes.size(); ++i)
        if (QFileInfo(d->indexes[i].path) == QFileInfo(file))
            return int(i);
    KeyExpression e = d->parseKey(expression);
    Impl::OpenIndex o{file, Index(std::move(e), unique), false, d->stamp()};
    if (!o.index.load(file, o.saved)) {
        d->build(o);
        o.index.save(file, o.saved);
        o.dirty = false;
    }
    d->indexes.push_back(std::move(o));
    const int tag = int(d->indexes.size()) - 1;
    if (d->orderTag < 0)
        d->orderTag = tag;
    d->entryRecno = 0;
    return tag;
}

void Table::setOrder(int tag)
{
    DBF_REQUIRE_OPEN();
    if (tag < -1 || tag >= int(d->indexes.size()))
        d->fail(QStringLiteral("Индекс с номером %1 не открыт").arg(tag + 1));
    d->orderTag = tag;
    d->entryRecno = 0;
}

int Table::order() const { return d ? d->orderTag : -1; }

void Table::closeIndexes()
{
    DBF_REQUIRE_OPEN();
    d->saveIndexes();
    d->indexes.clear();
    d->orderTag = -1;
    d->entryRecno = 0;
}

void Table::reindex()
{
    DBF_REQUIRE_OPEN();
    d->rebuildIndexes();
}

void Table::writeIndex(const QString& indexPath, const QString& expression, qint64 memory, bool unique)
{
    DBF_REQUIRE_OPEN();
    const Index ix(d->parseKey(expression), unique);
    ix.writeFile(findFile(indexPath), d->stamp(), d->count(), [this](qint64 r) {
        const char* data = d->rowData(r);
        return data[0] == kDeleted ? nullptr : data;
    }, memory);
}

bool Table::seek(const QString& key, SeekMode mode)
{
    DBF_REQUIRE_OPEN();
    Index& ix = d->requireOrder();
    QByteArray sought = ix.expression().isNumeric() ? ix.expression().keyFromParts({key})
                                                    : KeyExpression::encodeText(key);
    if (mode == SeekMode::WholeKey || ix.expression().isNumeric())
        sought = sought.leftJustified(ix.keyWidth(), ' ');
    if (sought.size() <= ix.keyWidth()) {
        const int len = int(sought.size());
        for (Index::Pos p = ix.lowerBound(sought.constData(), len);
             !ix.atEnd(p) && std::memcmp(ix.keyAt(p), sought.constData(), size_t(len)) == 0; ix.next(p)) {
            if (!d->inOrder(ix, p))
                continue;
            const qint64 r = d->at(ix, p);
            if (d->accept(r))
                return true;
        }
    }
    d->setEof();
    return false;
}

void Table::setScope(const QString& prefix)
{
    DBF_REQUIRE_OPEN();
    d->scope = KeyExpression::encodeText(prefix);
    d->first();
}

QString Table::makeKey(const QStringList& parts) const
{
    DBF_REQUIRE_OPEN();
    const Index& ix = const_cast<Impl&>(*d).requireOrder();
    if (ix.expression().isNumeric())
        return parts.join(QString());
    return cp1251::decode(ix.expression().keyFromParts(parts));
}

QString Table::currentKey() const
{
    DBF_REQUIRE_OPEN();
    const Index& ix = const_cast<Impl&>(*d).requireOrder();
    if (ix.expression().isNumeric())
        return QString();
    return cp1251::decode(ix.expression().evaluate(d->row.constData()));
}

} // namespace dbf
