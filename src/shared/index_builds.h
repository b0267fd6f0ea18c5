#pragma once

#include "dbf/table.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace shared {

// The indexes of a catalogue's tables built side by side: the tables are taken
// largest first by a few threads, and an index waits until the memory it takes
// is free, so that the largest tables of an office are not built at once.
class IndexBuilds {
public:
    // Memory for the indexes being built at a time.
    static constexpr qint64 kMemory = 330ll * 1024 * 1024;

    // Runs work(i) for every file of `files` (by its number), the largest file
    // first; returns what each one threw, null where it threw nothing.
    std::vector<std::exception_ptr> run(const QStringList& files, const std::function<void(qsizetype)>& work);

    // Builds an index of the table over `key` with `build` once its memory is free.
    void within(const dbf::Table& table, const QString& key, const std::function<void()>& build);

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 free_ = kMemory;
};

} // namespace shared
