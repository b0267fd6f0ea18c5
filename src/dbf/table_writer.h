#pragma once

#include "dbf/memo_file.h"
#include "dbf/table_layout.h"

#include <QSaveFile>

#include <memory>

namespace dbf {

// Writes a whole table (and its memo file) beside the target under temporary
// names and renames them over the old files at commit, so that a crash leaves
// the old table or the new one. Abandoned without commit, it leaves no trace.
class TableWriter {
public:
    TableWriter(const QString& target, const TableLayout& layout, MemoFile::Kind memoKind, int blockSize);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Adds a row, record `sourceRecord` of the source; its memo texts are copied
    // from the source memo file (null: none).
    void add(const char* row, const MemoFile* sourceMemo, const QString& sourceName, qint64 sourceRecord);
    void commit();
    qint64 rows() const { return rows_; }

    static void replace(const QString& from, const QString& to);
    // Completes a commit that a crash cut off between its renames; call before
    // opening the target.
    static void finishInterrupted(const QString& target);
    // Drops what an interrupted commit left, so that it never comes back.
    static void discardPending(const QString& target);

private:
    static QString pendingName(const QString& path);

    QString target_;
    QString memoTarget_;
    QString memoTemp_;
    TableLayout layout_;
    std::unique_ptr<QSaveFile> out_;
    MemoFile memo_;
    QByteArray buffer_;
    qint64 rows_ = 0;
    void flush();
};

} // namespace dbf
