#include "dbf/table_writer.h"
#include "dbf/error.h"
#include "dbf/file_lookup.h"
#include "dbf/value_codec.h"

#include <QFile>

#include <cstdio>

namespace dbf {
namespace {
constexpr qsizetype kFlushSize = 1 << 20;
}

TableWriter::TableWriter(const QString& target, const TableLayout& layout, MemoFile::Kind memoKind, int blockSize)
    : target_(target), layout_(layout), out_(std::make_unique<QSaveFile>(target))
{
    if (!out_->open(QIODevice::WriteOnly))
        throw Error(target, QStringLiteral("Не удалось создать файл: ") + out_->errorString());
    out_->write(layout_.header); // the count is written at commit
    if (layout_.hasMemo()) {
        memoTarget_ = memoPathFor(target, memoKind == MemoFile::Kind::Fpt ? u".fpt" : u".dbt");
        memoTemp_ = memoTarget_ + QStringLiteral(".new~");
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
    if (out_->write(buffer_) != buffer_.size())
        throw Error(target_, QStringLiteral("Ошибка записи файла: ") + out_->errorString());
    buffer_.clear();
}

void TableWriter::add(const char* row, const MemoFile* sourceMemo, const QString& sourceName)
{
    const qsizetype at = buffer_.size();
    buffer_.append(row, layout_.recordLength);
    if (memo_.isOpen()) {
        char* copy = buffer_.data() + at;
        for (const Column& c : layout_.columns) {
            if (!isMemoType(c.field.type))
                continue;
            const quint32 old = codec::memoBlock(c, copy, sourceName);
            quint32 block = 0;
            if (old != 0 && sourceMemo) {
                quint32 type = MemoFile::kTextType;
                const QByteArray bytes = sourceMemo->read(old, &type);
                block = memo_.write(0, bytes, type);
            }
            codec::setMemoBlock(c, block, copy);
        }
    }
    ++rows_;
    if (buffer_.size() >= kFlushSize)
        flush();
}

void TableWriter::replace(const QString& from, const QString& to)
{
    // rename(2) replaces the old file in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(to, QStringLiteral("Не удалось заменить файл"));
}

void TableWriter::commit()
{
    buffer_.append('\x1A');
    flush();
    layout_.recordCount = rows_;
    if (!out_->seek(0) || out_->write(layout_.headerImage()) != layout_.headerLength)
        throw Error(target_, QStringLiteral("Ошибка записи файла: ") + out_->errorString());
    if (memo_.isOpen()) {
        memo_.close();
        replace(memoTemp_, memoTarget_);
        memoTemp_.clear();
    } else {
        // A table without memo fields leaves no memo file of an older table behind.
        for (const auto suffix : {u".fpt", u".dbt"}) {
            const QString stale = memoPathFor(target_, QStringView(suffix));
            if (QFile::exists(stale))
                QFile::remove(stale);
        }
    }
    if (!out_->commit())
        throw Error(target_, QStringLiteral("Ошибка записи файла: ") + out_->errorString());
    out_.reset();
}

} // namespace dbf
