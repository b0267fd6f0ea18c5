#include "dbf/table_writer.h"
#include "dbf/error.h"
#include "dbf/file_gate.h"
#include "dbf/file_lookup.h"
#include "dbf/value_codec.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace dbf {
namespace {
constexpr qsizetype kFlushSize = 1 << 20;
QString writeFailed() { return QStringLiteral("Ошибка записи файла"); }
}

TableWriter::TableWriter(const QString& target, const TableLayout& layout, MemoFile::Kind memoKind, int blockSize)
    : target_(target), layout_(layout), out_(std::make_unique<QSaveFile>(pendingName(target)))
{
    if (!out_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(target, QStringLiteral("Не удалось создать файл: ") + out_->errorString(), Error::Cause::System);
    writeOut(*out_, layout_.header, target_, writeFailed()); // the count is written at commit
    if (layout_.hasMemo()) {
        memoTarget_ = memoPathFor(target, memoKind == MemoFile::Kind::Fpt ? u".fpt" : u".dbt");
        memoTemp_ = pendingName(memoTarget_);
        MemoFile::create(memoTemp_, memoKind, blockSize);
        memo_.open(memoTemp_, memoKind);
    }
}

TableWriter::~TableWriter()
{
    memo_.close();
    if (!memoTemp_.isEmpty())
        QFile::remove(memoTemp_);
    if (out_)
        out_->cancelWriting();
}

void TableWriter::flush()
{
    writeOut(*out_, buffer_, target_, writeFailed());
    buffer_.clear();
}

void TableWriter::add(const char* row, const MemoFile* sourceMemo, const QString& sourceName, qint64 sourceRecord)
{
    const qsizetype at = buffer_.size();
    buffer_.append(row, layout_.recordLength);
    if (memo_.isOpen()) {
        char* copy = buffer_.data() + at;
        for (const Column& c : layout_.columns) {
            if (!isMemoType(c.field.type))
                continue;
            quint32 type = MemoFile::kTextType;
            const auto bytes = atRecord(sourceRecord, c.field.name, [&]() -> std::optional<QByteArray> {
                const quint32 old = codec::memoBlock(c, copy, sourceName);
                if (old == 0 || !sourceMemo)
                    return std::nullopt;
                return sourceMemo->read(old, &type);
            });
            const quint32 block = bytes ? memo_.write(0, *bytes, type) : 0;
            codec::setMemoBlock(c, block, copy);
        }
    }
    ++rows_;
    if (buffer_.size() >= kFlushSize)
        flush();
}

QString TableWriter::pendingName(const QString& path) { return path + QStringLiteral(".new~"); }

void TableWriter::replace(const QString& from, const QString& to)
{
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(to, QStringLiteral("Не удалось заменить файл"));
    // The renames must reach the disk in the order they were made.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void TableWriter::discardPending(const QString& target)
{
    QFile::remove(pendingName(target));
    for (const auto suffix : {u".fpt", u".dbt"})
        QFile::remove(pendingName(memoPathFor(target, QStringView(suffix))));
}

void TableWriter::finishInterrupted(const QString& target)
{
    const QString table = pendingName(target);
    if (!QFileInfo::exists(table))
        return;
    // A complete new table waits under its pending name: its memo file (when it
    // still waits too) goes in first, then the table, as the commit would have.
    for (const auto suffix : {u".fpt", u".dbt"}) {
        const QString memo = memoPathFor(target, QStringView(suffix));
        if (QFileInfo::exists(pendingName(memo)))
            replace(pendingName(memo), memo);
    }
    replace(table, target);
}

// The new table and memo file are complete under their pending names before
// anything is replaced; the memo file then goes in, then the table. A crash
// between the two renames leaves the pending table, which the next open puts
// in place (finishInterrupted), so rows never meet a memo file not theirs.
void TableWriter::commit()
{
    buffer_.append('\x1A');
    flush();
    layout_.recordCount = rows_;
    if (!out_->seek(0))
        throw Error(target_, writeFailed() + QStringLiteral(": ") + out_->errorString(), Error::Cause::System);
    writeOut(*out_, layout_.headerImage(), target_, writeFailed());
    if (memo_.isOpen()) {
        memo_.sync();
        memo_.close();
    }
    commitOut(*out_, target_, writeFailed());
    out_.reset();
    const QString table = pendingName(target_);
    if (!memoTemp_.isEmpty()) {
        try {
            replace(memoTemp_, memoTarget_);
        } catch (...) {
            QFile::remove(table); // nothing was replaced: the old table stands
            throw;
        }
        memoTemp_.clear();
    }
    replace(table, target_);
    if (memoTarget_.isEmpty()) {
        // A table without memo fields leaves no memo file of an older table behind.
        for (const auto suffix : {u".fpt", u".dbt"}) {
            const QString stale = memoPathFor(target_, QStringView(suffix));
            if (QFile::exists(stale))
                QFile::remove(stale);
        }
    }
}

} // namespace dbf
