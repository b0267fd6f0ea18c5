#include "shared/index_builds.h"

#include <QFileInfo>
#include <QRegularExpression>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>

namespace shared {

namespace {

// The memory an index of the table takes while it is built: for every row its
// entry (the width of the fields the key names, a bound: a key never holds
// more, and the record number) and the twelve bytes the sort moves.
qint64 indexBytes(const dbf::Table& table, const QString& key)
{
    const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    qint64 width = 4;
    for (auto it = word.globalMatch(key); it.hasNext();) {
        const int field = table.fieldIndex(it.next().captured());
        if (field >= 0)
            width += table.fields().at(field).width;
    }
    return table.recordCount() * (std::min<qint64>(width, 244) + 12);
}

} // namespace

std::vector<std::exception_ptr> IndexBuilds::run(const QStringList& files, const std::function<void(qsizetype)>& work)
{
    std::vector<qint64> sizes;
    for (const QString& file : files)
        sizes.push_back(QFileInfo(file).size());
    std::vector<qsizetype> order(size_t(files.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return sizes[size_t(a)] > sizes[size_t(b)]; });

    std::vector<std::exception_ptr> thrown(order.size());
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t k; (k = next.fetch_add(1)) < order.size();) {
            try {
                work(order[k]);
            } catch (...) {
                thrown[size_t(order[k])] = std::current_exception();
            }
        }
    };
    const size_t threads = std::min<size_t>(order.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool)
        t.join();
#ifdef __GLIBC__
    // The threads' heaps keep what the builds freed; it goes back to the system
    // now rather than at the next start.
    malloc_trim(0);
#endif
    return thrown;
}

void IndexBuilds::write(dbf::Table& table, const QString& indexPath, const QString& key)
{
    const qint64 bytes = std::min(indexBytes(table, key), kOneIndex);
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return free_ >= bytes; });
        free_ -= bytes;
    }
    const auto give = [&] {
        {
            std::lock_guard lock(mutex_);
            free_ += bytes;
        }
        freed_.notify_all();
    };
    try {
        table.writeIndex(indexPath, key, bytes);
    } catch (...) {
        give();
        throw;
    }
    give();
}

} // namespace shared
