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
// is free. An index larger than a share of it is sorted in runs within that
// share (dbf::Table::writeIndex), so that the two largest tables of an office
// are built at once within the memory.
class IndexBuilds {
public:
    // Memory for the indexes being built at a time, and for one of them.
    static constexpr qint64 kMemory = 128ll * 1024 * 1024;
    static constexpr qint64 kOneIndex = kMemory / 2;

    // Runs work(i) for every file of `files` (by its number), the largest file
    // first; returns what each one threw, null where it threw nothing.
    std::vector<std::exception_ptr> run(const QStringList& files, const std::function<void(qsizetype)>& work);

    // Builds the index of the table over `key` into its file once its memory is free.
    void write(dbf::Table& table, const QString& indexPath, const QString& key);

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    qint64 free_ = kMemory;
};

} // namespace shared
