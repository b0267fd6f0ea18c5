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
    size_ = 0;
}

void Index::build(qint64 recordCount, const RecordAt& record)
{
    clear();
    const int e = entrySize();
    std::vector<char> all(size_t(recordCount) * size_t(e));
    qint64 n = 0;
    for (qint64 recno = 1; recno <= recordCount; ++recno) {
        const char* r = record(recno);
        if (!r)
            continue;
        char* out = all.data() + n * e;
        expression_.evaluateInto(r, out);
        qToBigEndian(quint32(recno), out + width_);
        ++n;
    }
    // Sort entry numbers rather than moving the wide entries around.
    std::vector<quint32> order(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i)
        order[size_t(i)] = quint32(i);
    const char* base = all.data();
    std::stable_sort(order.begin(), order.end(), [base, e](quint32 a, quint32 b) {
        return compareEntries(base + qint64(a) * e, base + qint64(b) * e, e) < 0;
    });
    for (qint64 i = 0; i < n; i += blockFill) {
        const qint64 count = std::min<qint64>(blockFill, n - i);
        std::vector<char> block(size_t(count) * size_t(e));
        for (qint64 j = 0; j < count; ++j)
            std::memcpy(block.data() + j * e, base + qint64(order[size_t(i + j)]) * e, size_t(e));
        blocks_.push_back(std::move(block));
    }
    size_ = n;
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
    if (++p.entry >= int(blocks_[size_t(p.block)].size()) / entrySize()) {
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
        p.entry = int(blocks_[size_t(p.block)].size()) / entrySize() - 1;
    } else {
        --p.entry;
    }
    return true;
}

Index::Pos Index::lastPos() const
{
    if (blocks_.empty())
        return end();
    return {int(blocks_.size()) - 1, int(blocks_.back().size()) / entrySize() - 1};
}

const char* Index::keyAt(Pos p) const
{
    return blocks_[size_t(p.block)].data() + qint64(p.entry) * entrySize();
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
    auto it = std::partition_point(blocks_.begin(), blocks_.end(), [&](const std::vector<char>& b) {
        return less(b.data() + b.size() - size_t(e));
    });
    if (it == blocks_.end())
        return end();
    const std::vector<char>& b = *it;
    int lo = 0;
    int hi = int(b.size()) / e;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (less(b.data() + qint64(mid) * e))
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
        blocks_.emplace_back(entry, entry + e);
        ++size_;
        return;
    }
    Pos p = locate(key, recno);
    if (atEnd(p)) // beyond every entry: at the end of the last block
        p = {int(blocks_.size()) - 1, int(blocks_.back().size()) / e};
    std::vector<char>& b = blocks_[size_t(p.block)];
    b.insert(b.begin() + qint64(p.entry) * e, entry, entry + e);
    ++size_;
    splitIfFull(p.block);
}

void Index::splitIfFull(int block)
{
    const int e = entrySize();
    std::vector<char>& b = blocks_[size_t(block)];
    const int n = int(b.size()) / e;
    if (n <= blockLimit)
        return;
    const int half = n / 2;
    std::vector<char> upper(b.begin() + qint64(half) * e, b.end());
    b.resize(size_t(half) * size_t(e));
    blocks_.insert(blocks_.begin() + block + 1, std::move(upper));
}

bool Index::remove(const char* key, qint64 recno)
{
    const Pos p = find(key, recno);
    if (atEnd(p))
        return false;
    std::vector<char>& b = blocks_[size_t(p.block)];
    const int e = entrySize();
    b.erase(b.begin() + qint64(p.entry) * e, b.begin() + qint64(p.entry + 1) * e);
    if (b.empty())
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
    for (qint64 i = 0; i < n; i += blockFill) {
        const qint64 count = std::min<qint64>(blockFill, n - i);
        std::vector<char> block(size_t(count) * size_t(e));
        if (file.read(block.data(), qint64(block.size())) != qint64(block.size())) {
            clear();
            return false;
        }
        blocks_.push_back(std::move(block));
    }
    // Entries must be in order and name rows of the table; anything else is not ours to trust.
    const char* previous = nullptr;
    for (const auto& b : blocks_) {
        for (qint64 off = 0; off < qint64(b.size()); off += e) {
            const char* entry = b.data() + off;
            const quint32 recno = qFromBigEndian<quint32>(entry + width_);
            if (recno < 1 || recno > quint64(stamp.recordCount) || (previous && compareEntries(previous, entry, e) >= 0)) {
                clear();
                return false;
            }
            previous = entry;
        }
    }
    size_ = n;
    return true;
}

void Index::save(const QString& path, const TableStamp& stamp) const
{
    if (const int refused = writeRefused())
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(refusalText(refused)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(file.errorString()));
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
    file.write(reinterpret_cast<const char*>(&h), sizeof h);
    file.write(expression);
    for (const auto& b : blocks_)
        file.write(b.data(), qint64(b.size()));
    if (!file.commit())
        throw Error(path, QStringLiteral("не удается записать индексный файл: %1").arg(file.errorString()));
}

} // namespace dbf
