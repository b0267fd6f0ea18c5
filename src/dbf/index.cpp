#include "dbf/index.h"

#include "dbf/error.h"
#include "dbf/file_gate.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace dbf {

namespace {

constexpr int blockFill = 256;   // entries per block when loading or building
constexpr int blockLimit = 512;  // a block is split beyond this (small: an insertion moves less)
constexpr char magic[] = "RADPASS-INDEX\x1A";
constexpr quint32 formatVersion = 1;
constexpr int kEntryLimit = KeyExpression::kMaxWidth + 4;

struct FileHeader {
    char magic[sizeof(::dbf::magic)];
    quint32 version;
    quint32 keyWidth;
    quint32 unique;
    quint32 expressionBytes;
    qint64 tableSize;
    qint64 tableMtimeNs;
    qint64 tableRecords;
    qint64 entries;
};

constexpr qint64 kStreamBytes = 1 << 20; // what the streaming paths read or write at a time

int compareEntries(const char* a, const char* b, int size)
{
    return std::memcmp(a, b, size_t(size));
}

// A hash of a key that is never 0, to tell the keys of an index file from the
// rows' own (murmur3's mixing, eight bytes at a time).
quint64 keyHash(const char* key, int width)
{
    const auto rotl = [](quint64 x, int r) { return (x << r) | (x >> (64 - r)); };
    quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(width);
    for (int i = 0; i < width; i += 8) {
        quint64 w = 0;
        std::memcpy(&w, key + i, size_t(std::min(8, width - i)));
        w *= 0x87C37B91114253D5ull;
        w = rotl(w, 31);
        w *= 0x4CF5AD432745937Full;
        h ^= w;
        h = rotl(h, 27) * 5 + 0x52DCE729;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h | 1;
}

// Eight bytes of an entry from `depth` on as one number (zeros past its end),
// and where the entry stands: the sort moves these, not the wide entries.
struct SortKey {
    quint32 hi;
    quint32 lo;
    quint32 at;
};

void loadDigit(SortKey& k, const char* base, int size, int depth)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, base + qint64(k.at) * size + depth, size_t(std::clamp(size - depth, 0, 8)));
    k.hi = qFromBigEndian<quint32>(bytes);
    k.lo = qFromBigEndian<quint32>(bytes + 4);
}

// Sorts keys whose entries agree before `depth` and whose digits are loaded at
// `depth`: by the digit, then each run of equal digits by the next eight bytes.
// Entries are unique (the record number ends them), so the order is total.
void sortKeys(SortKey* keys, qint64 n, const char* base, int size, int depth)
{
    std::sort(keys, keys + n, [](const SortKey& a, const SortKey& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; });
    const int next = depth + 8;
    if (next >= size)
        return; // the digit held every byte left, and no two entries are equal
    for (qint64 i = 0; i < n;) {
        qint64 j = i + 1;
        while (j < n && keys[j].hi == keys[i].hi && keys[j].lo == keys[i].lo)
            ++j;
        if (j - i <= 16) {
            // A short run: its entries, close together as a rule, compared in place.
            std::sort(keys + i, keys + j, [&](const SortKey& a, const SortKey& b) {
                return compareEntries(base + qint64(a.at) * size + next, base + qint64(b.at) * size + next, size - next) < 0;
            });
        } else {
            for (qint64 k = i; k < j; ++k)
                loadDigit(keys[k], base, size, next);
            sortKeys(keys + i, j - i, base, size, next);
        }
        i = j;
    }
}

// Sorts n entries of `size` bytes in place; `scratch` has room for n keys
// (null: they are allocated here).
void sortEntries(char* base, qint64 n, int size, SortKey* scratch = nullptr)
{
    if (n < 2)
        return;
    std::unique_ptr<SortKey[]> own;
    if (!scratch) {
        own.reset(new SortKey[size_t(n)]);
        scratch = own.get();
    }
    SortKey* const keys = scratch;
    for (qint64 i = 0; i < n; ++i) {
        keys[size_t(i)].at = quint32(i);
        loadDigit(keys[size_t(i)], base, size, 0);
    }
    sortKeys(keys, n, base, size, 0);
    // Entry keys[k].at goes to k: follow each cycle of the permutation once.
    const std::unique_ptr<char[]> held(new char[size_t(size)]);
    for (qint64 k = 0; k < n; ++k) {
        if (keys[size_t(k)].at == quint32(k))
            continue;
        std::memcpy(held.get(), base + k * size, size_t(size));
        qint64 j = k;
        for (;;) {
            const qint64 from = keys[size_t(j)].at;
            keys[size_t(j)].at = quint32(j);
            if (from == k) {
                std::memcpy(base + j * size, held.get(), size_t(size));
                break;
            }
            std::memcpy(base + j * size, base + from * size, size_t(size));
            j = from;
        }
    }
}

} // namespace

Index::Index(KeyExpression expression, bool unique)
    : expression_(std::move(expression)), unique_(unique), width_(expression_.width())
{
}

void Index::encodeEntry(char* out, const char* key, qint64 recno) const
{
    std::memcpy(out, key, size_t(width_));
    qToBigEndian(quint32(recno), out + width_);
}

void Index::clear()
{
    blocks_.clear();
    slab_.reset();
    size_ = 0;
}

// Blocks over the first `entries` entries of slab_.
void Index::adoptSlab(qint64 entries)
{
    const int e = entrySize();
    blocks_.reserve(size_t((entries + blockFill - 1) / blockFill));
    for (qint64 i = 0; i < entries; i += blockFill)
        blocks_.push_back({slab_.get() + i * e, {}, int(std::min<qint64>(blockFill, entries - i))});
    size_ = entries;
}

std::vector<char>& Index::ownEntries(int block)
{
    Block& b = blocks_[size_t(block)];
    if (b.shared) {
        b.own.assign(b.shared, b.shared + qint64(b.count) * entrySize());
        b.shared = nullptr;
    }
    return b.own;
}

void Index::build(qint64 recordCount, const RecordAt& record)
{
    clear();
    const int e = entrySize();
    slab_.reset(new char[size_t(std::max<qint64>(recordCount, 1)) * size_t(e)]);
    char* base = slab_.get();
    qint64 n = 0;
    for (qint64 recno = 1; recno <= recordCount; ++recno) {
        const char* r = record(recno);
        if (!r)
            continue;
        char* out = base + n * e;
        expression_.evaluateInto(r, out);
        qToBigEndian(quint32(recno), out + width_);
        ++n;
    }
    sortEntries(base, n, e);
    adoptSlab(n);
}

Index::Pos Index::end() const
{
    return {int(blocks_.size()), 0};
}

bool Index::atEnd(Pos p) const
{
    return p.block >= int(blocks_.size());
}

bool Index::next(Pos& p) const
{
    if (atEnd(p))
        return false;
    if (++p.entry >= blocks_[size_t(p.block)].count) {
        ++p.block;
        p.entry = 0;
    }
    return !atEnd(p);
}

bool Index::previous(Pos& p) const
{
    if (p.block == 0 && p.entry == 0)
        return false;
    if (atEnd(p) || p.entry == 0) {
        if (p.block == 0)
            return false;
        --p.block;
        p.entry = blocks_[size_t(p.block)].count - 1;
    } else {
        --p.entry;
    }
    return true;
}

Index::Pos Index::lastPos() const
{
    if (blocks_.empty())
        return end();
    return {int(blocks_.size()) - 1, blocks_.back().count - 1};
}

const char* Index::keyAt(Pos p) const
{
    return data(blocks_[size_t(p.block)]) + qint64(p.entry) * entrySize();
}

qint64 Index::recnoAt(Pos p) const
{
    return qFromBigEndian<quint32>(keyAt(p) + width_);
}

bool Index::isFirstOfKey(Pos p) const
{
    Pos before = p;
    if (!previous(before))
        return true;
    return std::memcmp(keyAt(before), keyAt(p), size_t(width_)) != 0;
}

// The first entry for which `less` is false; entries are in order, so `less` holds
// for a leading run of them.
Index::Pos Index::partitionPoint(const std::function<bool(const char* entry)>& less) const
{
    const int e = entrySize();
    // First block whose last entry is not less.
    auto it = std::partition_point(blocks_.begin(), blocks_.end(), [&](const Block& b) {
        return less(data(b) + qint64(b.count - 1) * e);
    });
    if (it == blocks_.end())
        return end();
    const char* b = data(*it);
    int lo = 0;
    int hi = it->count;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (less(b + qint64(mid) * e))
            lo = mid + 1;
        else
            hi = mid;
    }
    return {int(it - blocks_.begin()), lo};
}

Index::Pos Index::lowerBound(const char* key, int len) const
{
    len = std::clamp(len, 0, width_);
    return partitionPoint([&](const char* entry) { return std::memcmp(entry, key, size_t(len)) < 0; });
}

Index::Pos Index::upperBound(const char* key, int len) const
{
    len = std::clamp(len, 0, width_);
    return partitionPoint([&](const char* entry) { return std::memcmp(entry, key, size_t(len)) <= 0; });
}

Index::Pos Index::locate(const char* key, qint64 recno) const
{
    const int e = entrySize();
    char wanted[kEntryLimit];
    encodeEntry(wanted, key, recno);
    return partitionPoint([&](const char* entry) { return compareEntries(entry, wanted, e) < 0; });
}

Index::Pos Index::find(const char* key, qint64 recno) const
{
    const Pos p = locate(key, recno);
    if (atEnd(p) || std::memcmp(keyAt(p), key, size_t(width_)) != 0 || recnoAt(p) != recno)
        return end();
    return p;
}

void Index::insert(const char* key, qint64 recno)
{
    const int e = entrySize();
    char entry[kEntryLimit];
    encodeEntry(entry, key, recno);
    if (blocks_.empty()) {
        blocks_.push_back({nullptr, std::vector<char>(entry, entry + e), 1});
        ++size_;
        return;
    }
    Pos p = locate(key, recno);
    if (atEnd(p)) // beyond every entry: at the end of the last block
        p = {int(blocks_.size()) - 1, blocks_.back().count};
    std::vector<char>& b = ownEntries(p.block);
    b.insert(b.begin() + qint64(p.entry) * e, entry, entry + e);
    ++blocks_[size_t(p.block)].count;
    ++size_;
    splitIfFull(p.block);
}

void Index::splitIfFull(int block)
{
    const int e = entrySize();
    Block& b = blocks_[size_t(block)];
    if (b.count <= blockLimit)
        return;
    const int half = b.count / 2;
    Block upper{nullptr, std::vector<char>(b.own.begin() + qint64(half) * e, b.own.end()), b.count - half};
    b.own.resize(size_t(half) * size_t(e));
    b.count = half;
    blocks_.insert(blocks_.begin() + block + 1, std::move(upper));
}

bool Index::remove(const char* key, qint64 recno)
{
    const Pos p = find(key, recno);
    if (atEnd(p))
        return false;
    std::vector<char>& b = ownEntries(p.block);
    const int e = entrySize();
    b.erase(b.begin() + qint64(p.entry) * e, b.begin() + qint64(p.entry + 1) * e);
    if (--blocks_[size_t(p.block)].count == 0)
        blocks_.erase(blocks_.begin() + p.block);
    --size_;
    return true;
}

bool Index::load(const QString& path, const TableStamp& stamp)
{
    clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FileHeader h{};
    if (file.read(reinterpret_cast<char*>(&h), sizeof h) != qint64(sizeof h))
        return false;
    if (std::memcmp(h.magic, magic, sizeof magic) != 0 || h.version != formatVersion)
        return false;
    if (int(h.keyWidth) != width_ || bool(h.unique) != unique_ || h.expressionBytes > 4096)
        return false;
    if (h.tableSize != stamp.size || h.tableMtimeNs != stamp.mtimeNs || h.tableRecords != stamp.recordCount)
        return false;
    const QByteArray expression = file.read(h.expressionBytes);
    if (expression != expression_.text().toUtf8())
        return false;
    const int e = entrySize();
    if (h.entries < 0 || h.entries > h.tableRecords || file.size() - file.pos() != h.entries * e)
        return false;
    const qint64 n = h.entries;
    const qint64 bytes = n * e;
    slab_.reset(new char[size_t(std::max<qint64>(bytes, 1))]);
    if (file.read(slab_.get(), bytes) != bytes) {
        clear();
        return false;
    }
    // Entries must be in order and name rows of the table; anything else is not ours to trust.
    const char* previous = nullptr;
    for (qint64 off = 0; off < bytes; off += e) {
        const char* entry = slab_.get() + off;
        const quint32 recno = qFromBigEndian<quint32>(entry + width_);
        if (recno < 1 || recno > quint64(stamp.recordCount) || (previous && compareEntries(previous, entry, e) >= 0)) {
            clear();
            return false;
        }
        previous = entry;
    }
    adoptSlab(n);
    return true;
}

// The file's header and expression, as save() writes them.
QByteArray Index::fileHead(const TableStamp& stamp, qint64 entries) const
{
    const QByteArray expression = expression_.text().toUtf8();
    FileHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, magic, sizeof magic);
    h.version = formatVersion;
    h.keyWidth = quint32(width_);
    h.unique = unique_ ? 1 : 0;
    h.expressionBytes = quint32(expression.size());
    h.tableSize = stamp.size;
    h.tableMtimeNs = stamp.mtimeNs;
    h.tableRecords = stamp.recordCount;
    h.entries = entries;
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h) + expression;
}

void Index::save(const QString& path, const TableStamp& stamp) const
{
    if (const int refused = writeRefused())
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(refusalText(refused)), Error::Cause::System);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(file.errorString()), Error::Cause::System);
    const QByteArray head = fileHead(stamp, size_);
    // Buffered: every write and the last flush are checked, as commit() does not see a failed flush.
    bool written = file.write(head) == head.size();
    // Runs of blocks still in the slab lie end to end: one write for each run.
    const int e = entrySize();
    for (size_t i = 0; i < blocks_.size();) {
        const char* from = data(blocks_[i]);
        qint64 bytes = qint64(blocks_[i].count) * e;
        size_t j = i + 1;
        while (j < blocks_.size() && blocks_[j - 1].shared && blocks_[j].shared && blocks_[j].shared == from + bytes) {
            bytes += qint64(blocks_[j].count) * e;
            ++j;
        }
        written = written && file.write(from, bytes) == bytes;
        i = j;
    }
    if (!written || !file.flush() || !file.commit())
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(file.errorString()), Error::Cause::System);
}

bool Index::writeFile(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record,
                      qint64 memory) const
{
    // The check holds a hash of every row's key.
    if (recordCount * qint64(sizeof(quint64)) <= memory && fileHolds(path, stamp, recordCount, record))
        return false;
    writeSorted(path, stamp, recordCount, record, memory);
    return true;
}

// Whether the file holds exactly the index of the rows. The rows' keys are
// held as hashes by record number, so that the file's entries, in key order,
// are checked against them in one read of each file: the file holds the index
// when its header is the one save() writes, its entries are in order, and each
// names a row not deleted, once, with that row's key.
bool Index::fileHolds(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray expected = fileHead(stamp, 0);
    const QByteArray head = file.read(expected.size());
    constexpr qsizetype entriesAt = offsetof(FileHeader, entries);
    if (head.size() != expected.size() || std::memcmp(head.constData(), expected.constData(), entriesAt) != 0
        || std::memcmp(head.constData() + sizeof(FileHeader), expected.constData() + sizeof(FileHeader),
                       size_t(expected.size()) - sizeof(FileHeader)) != 0)
        return false;
    qint64 entries = 0;
    std::memcpy(&entries, head.constData() + entriesAt, sizeof entries);
    const int e = entrySize();
    if (entries < 0 || entries > recordCount || file.size() != expected.size() + entries * e)
        return false;

    std::vector<quint64> keys(size_t(recordCount) + 1, 0); // 0: no row of that number is in the index
    qint64 live = 0;
    char key[KeyExpression::kMaxWidth];
    for (qint64 recno = 1; recno <= recordCount; ++recno) {
        const char* r = record(recno);
        if (!r)
            continue;
        expression_.evaluateInto(r, key);
        keys[size_t(recno)] = keyHash(key, width_);
        ++live;
    }
    if (live != entries)
        return false;

    const qint64 perRead = std::max<qint64>(1, kStreamBytes / e);
    std::vector<char> chunk(size_t(perRead * e));
    std::vector<char> previous(static_cast<size_t>(e));
    bool first = true;
    for (qint64 done = 0; done < entries;) {
        const qint64 n = std::min(perRead, entries - done);
        if (file.read(chunk.data(), n * e) != n * e)
            return false;
        for (qint64 i = 0; i < n; ++i) {
            const char* entry = chunk.data() + i * e;
            const quint32 recno = qFromBigEndian<quint32>(entry + width_);
            if (recno < 1 || recno > quint64(recordCount))
                return false;
            const char* before = i > 0 ? entry - e : previous.data();
            if (!(first && i == 0) && compareEntries(before, entry, e) >= 0)
                return false;
            if (keys[recno] != keyHash(entry, width_))
                return false;
            keys[recno] = 0;
        }
        std::memcpy(previous.data(), chunk.data() + (n - 1) * e, size_t(e));
        first = false;
        done += n;
    }
    return true;
}

namespace {

// A sorted run of entries: in memory, or in the temporary file from `offset`
// on, read through a buffer.
struct Run {
    const char* at = nullptr; // the current entry
    const char* end = nullptr;
    qint64 offset = 0;        // in the file: where the entries not yet buffered begin
    qint64 left = 0;          // entries of the file not yet buffered
    std::vector<char> buffer;
};

} // namespace

void Index::writeSorted(const QString& path, const TableStamp& stamp, qint64 recordCount, const RecordAt& record,
                        qint64 memory) const
{
    const auto failed = [&path](const QString& why) {
        return Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(why), Error::Cause::System);
    };
    if (const int refused = writeRefused())
        throw failed(refusalText(refused));
    const int e = entrySize();
    // Each entry of a run, and what the sort moves for it.
    const qint64 perRun = std::clamp<qint64>(memory / (e + qint64(sizeof(SortKey))), 1024, std::max<qint64>(recordCount, 1));
    // The entries and what the sort moves in one block, so that it comes from
    // the system and goes back to it whole, never kept by the heap.
    const qint64 keysAt = (perRun * e + qint64(alignof(SortKey)) - 1) / qint64(alignof(SortKey)) * qint64(alignof(SortKey));
    const std::unique_ptr<char[]> slab(new char[size_t(keysAt) + size_t(perRun) * sizeof(SortKey)]);
    SortKey* const keys = reinterpret_cast<SortKey*>(slab.get() + keysAt);

    // The rows in runs of perRun entries, each sorted; all but the last wait in the file.
    QTemporaryFile spill(path + QStringLiteral(".runs-XXXXXX"));
    std::vector<std::pair<qint64, qint64>> spilled; // offset and entries of each run in the file
    qint64 n = 0;
    qint64 total = 0;
    for (qint64 recno = 1; recno <= recordCount; ++recno) {
        const char* r = record(recno);
        if (!r)
            continue;
        if (n == perRun) {
            sortEntries(slab.get(), n, e, keys);
            if (!spill.isOpen() && !spill.open())
                throw failed(spill.errorString());
            if (spill.write(slab.get(), n * e) != n * e)
                throw failed(spill.errorString());
            spilled.emplace_back(total * e, n);
            total += n;
            n = 0;
        }
        char* out = slab.get() + n * e;
        expression_.evaluateInto(r, out);
        qToBigEndian(quint32(recno), out + width_);
        ++n;
    }
    sortEntries(slab.get(), n, e, keys);
    total += n;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    // Buffered, as in save(): every write and the last flush are checked.
    const auto put = [&](const char* bytes, qint64 size) {
        if (file.write(bytes, size) != size)
            throw failed(file.errorString());
    };
    const QByteArray head = fileHead(stamp, total);
    put(head.constData(), head.size());
    if (spilled.empty()) {
        put(slab.get(), n * e);
    } else {
        if (!spill.flush())
            throw failed(spill.errorString());
        // The runs merged: the smallest of their current entries goes out next.
        std::vector<Run> runs(spilled.size() + 1);
        const qint64 perBuffer = std::max<qint64>(64, kStreamBytes / 4 / e);
        const auto refill = [&](Run& run) {
            const qint64 k = std::min(perBuffer, run.left);
            run.buffer.resize(size_t(k * e));
            if (!spill.seek(run.offset) || spill.read(run.buffer.data(), k * e) != k * e)
                throw failed(spill.errorString());
            run.offset += k * e;
            run.left -= k;
            run.at = run.buffer.data();
            run.end = run.at + k * e;
        };
        for (size_t i = 0; i < spilled.size(); ++i) {
            runs[i].offset = spilled[i].first;
            runs[i].left = spilled[i].second;
            refill(runs[i]);
        }
        runs.back().at = slab.get();
        runs.back().end = slab.get() + n * e;
        std::vector<Run*> heads;
        for (Run& run : runs)
            if (run.at != run.end)
                heads.push_back(&run);
        const auto later = [e](const Run* a, const Run* b) { return compareEntries(a->at, b->at, e) > 0; };
        std::make_heap(heads.begin(), heads.end(), later);
        std::vector<char> out;
        out.reserve(size_t(kStreamBytes) + size_t(e));
        while (!heads.empty()) {
            std::pop_heap(heads.begin(), heads.end(), later);
            Run& run = *heads.back();
            out.insert(out.end(), run.at, run.at + e);
            if (qint64(out.size()) >= kStreamBytes) {
                put(out.data(), qint64(out.size()));
                out.clear();
            }
            run.at += e;
            if (run.at == run.end && run.left > 0)
                refill(run);
            if (run.at == run.end) {
                heads.pop_back();
            } else {
                std::push_heap(heads.begin(), heads.end(), later);
            }
        }
        put(out.data(), qint64(out.size()));
    }
    if (!file.flush() || !file.commit())
        throw failed(file.errorString());
}

} // namespace dbf
