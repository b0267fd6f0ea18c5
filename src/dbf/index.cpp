#include "dbf/index.h"

#include "dbf/error.h"
#include "dbf/file_gate.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <functional>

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

int compareEntries(const char* a, const char* b, int size)
{
    return std::memcmp(a, b, size_t(size));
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

// Sorts n entries of `size` bytes in place.
void sortEntries(char* base, qint64 n, int size)
{
    if (n < 2)
        return;
    const std::unique_ptr<SortKey[]> keys(new SortKey[size_t(n)]);
    for (qint64 i = 0; i < n; ++i) {
        keys[size_t(i)].at = quint32(i);
        loadDigit(keys[size_t(i)], base, size, 0);
    }
    sortKeys(keys.get(), n, base, size, 0);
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

void Index::save(const QString& path, const TableStamp& stamp) const
{
    if (const int refused = writeRefused())
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(refusalText(refused)), Error::Cause::System);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(file.errorString()), Error::Cause::System);
    const QByteArray expression = expression_.text().toUtf8();
    FileHeader h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.version = formatVersion;
    h.keyWidth = quint32(width_);
    h.unique = unique_ ? 1 : 0;
    h.expressionBytes = quint32(expression.size());
    h.tableSize = stamp.size;
    h.tableMtimeNs = stamp.mtimeNs;
    h.tableRecords = stamp.recordCount;
    h.entries = size_;
    // Buffered: every write and the last flush are checked, as commit() does not see a failed flush.
    bool written = file.write(reinterpret_cast<const char*>(&h), sizeof h) == qint64(sizeof h);
    written = written && file.write(expression) == expression.size();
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

} // namespace dbf
