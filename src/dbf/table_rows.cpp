// Row writes: changed values, appends, deletions, and the rewrites of the whole table.
#include "dbf/table.h"
#include "dbf/file_gate.h"
#include "dbf/file_lookup.h"
#include "dbf/table_impl.h"
#include "dbf/table_writer.h"

#include <QFileInfo>

namespace dbf {

// A refusal throws before the file is touched, so the cache stays as it is; only a failed seek or
// write drops it.
void Table::Impl::writeAt(qint64 pos, const char* data, qint64 n)
{
    if (const int refused = writeRefused())
        throw Error(path, QStringLiteral("Ошибка записи файла: ") + refusalText(refused), Error::Cause::System);
    if (!file.seek(pos) || file.write(data, n) != n) {
        invalidateCache(); // part of it may have reached the file
        throw Error(path, QStringLiteral("Ошибка записи файла: ") + file.errorString(), Error::Cause::System);
    }
}

void Table::Impl::patchCache(qint64 r, qint64 at, const char* data, qint64 n) const
{
    // A slot holds consecutive rows from slot.first: for row 103 in a slot starting at 101, with
    // 19-byte rows, the bytes begin at 38. Rows that are not cached need nothing.
    for (CacheSlot& slot : cache)
        if (slot.holds(r))
            std::memcpy(slot.bytes.data() + (r - slot.first) * layout.recordLength + at, data, size_t(n));
}

void Table::Impl::stampDate()
{
    if (stamped)
        return;
    const QByteArray s = TableLayout::stamp(count());
    // Only the three date bytes go out, because the callers do not change the row count;
    // appendRow() writes all seven itself.
    writeAt(1, s.constData(), 3);
    layout.header.replace(1, 3, s.left(3));
    stamped = true;
}

void Table::Impl::writeRow(qint64 r, const QByteArray& bytes)
{
    // The file first: a failed write must leave the indexes as the rows are.
    // The cached old bytes give the old keys; the write does not touch the cache.
    const char* before = rowData(r);
    writeAt(offsetOf(r), bytes.constData(), layout.recordLength);
    // Deleted rows have no index entries, so there is no key to move. setDeleted() keeps to the
    // same rule.
    if (before[0] != kDeleted)
        rekey(r, before, bytes.constData());
    // Must come after rekey(): before may point at these very bytes, and patching them earlier
    // would lose the old keys.
    patchCache(r, 0, bytes.constData(), layout.recordLength);
    // row is a separate copy of the current record and has to follow the file too.
    if (r == recno)
        row = bytes;
    stampDate();
}

void Table::Impl::appendRow(const QByteArray& bytes)
{
    const qint64 r = count() + 1;
    QByteArray image = bytes;
    image.append('\x1A');
    // The new row overwrites the old end mark and brings its own, in one write.
    writeAt(offsetOf(r), image.constData(), image.size());
    const QByteArray s = TableLayout::stamp(r);
    // The count follows the row. If this write fails, the header does not yet count the new row,
    // and the members and indexes below are still unchanged.
    writeAt(1, s.constData(), s.size());
    layout.header.replace(1, s.size(), s);
    layout.recordCount = r;
    stamped = true;
    for (OpenIndex& o : indexes)
        addEntry(o, bytes.constData(), r);
    // The appended row becomes the current one.
    row = bytes;
    recno = r;
    atEof = atBof = false;
}

void Table::Impl::setDeleted(qint64 r, bool deleted)
{
    const char mark = deleted ? kDeleted : ' ';
    // Nothing to change means no write and no date stamp, and the indexes do not get the same
    // entry twice.
    if (rowData(r)[0] == mark)
        return;
    // The file first: a failed write must leave the indexes as the rows are.
    writeAt(offsetOf(r), &mark, 1);
    // Indexes list only rows that are not deleted, so deleting takes the row's entries out and
    // recalling puts them back.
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

void Table::Impl::fill(QByteArray& image, const std::vector<std::pair<int, QVariant>>& values, qint64 r)
{
    // Runs the work once inside atRecord() with the record number; the inner call has r = 0 and
    // goes straight on. Appends pass 0 from the start, as their row has no number yet.
    if (r > 0)
        return atRecord(r, QString(), [&] { fill(image, values, 0); });
    // Memo texts are held back until every other value is encoded, so a value that throws leaves
    // the memo file untouched.
    std::vector<std::pair<const Column*, QByteArray>> memos;
    for (const auto& [field, value] : values) {
        const Column& c = column(field);
        if (isMemoType(c.field.type)) {
            const QString text = value.toString();
            // One byte per character is enough, as cp1251 is a single-byte code page.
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
        // The write may return another block than old, so the pointer in the image is set each
        // time. The row reaches the file only when the caller writes the image.
        codec::setMemoBlock(*c, memo.write(old, bytes), image.data());
    }
}

std::vector<std::pair<int, QVariant>> Table::Impl::changed(std::vector<std::pair<int, QVariant>> values) const
{
    // A value equal to the current one is dropped, so the stored bytes of that field are not
    // encoded anew. Text and memo values stay in the list even when equal. The comparison uses
    // row, so a current record is required.
    std::erase_if(values, [this](const std::pair<int, QVariant>& v) {
        const Column& c = column(v.first);
        return c.field.type != 'C' && !isMemoType(c.field.type) && v.second == valueOf(c, row.constData(), recno);
    });
    return values;
}

std::vector<std::pair<int, QVariant>> Table::Impl::fromMap(const QVariantMap& values, bool withMemo) const
{
    std::vector<std::pair<int, QVariant>> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Names match in any case, and unknown ones are skipped without an error. Keys that differ
        // only in case, such as NAME and name, give two entries for one field.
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

std::unique_ptr<TableWriter> Table::Impl::writerFor(const QString& target, const TableLayout& shape) const
{
    TableLayout t = shape;
    // The writer counts the rows it is given and sets the total at commit.
    t.recordCount = 0;
    return std::make_unique<TableWriter>(target, t, memoKind, memo.isOpen() ? memo.blockSize() : MemoFile::kDefaultBlockSize);
}

void Table::Impl::replaceBy(TableWriter& writer)
{
    // Closed first because the commit renames new files over these; handles left open would go on
    // using the replaced ones.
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
    // On success the indexes are not rebuilt here, so the caller must do it, as pack() and zap()
    // do.
    openFile(path);
}

void Table::Impl::pack()
{
    auto writer = writerFor(path, layout);
    // Rows that stay move up: with 2 and 4 of five deleted, old row 3 becomes 2 and old row 5
    // becomes 3. Index entries carry row numbers, hence the rebuild below. Until replaceBy() an
    // error leaves the old table in place, and the writer's destructor removes its pending files.
    for (qint64 r = 1; r <= count(); ++r) {
        const char* data = rowData(r);
        if (data[0] != kDeleted)
            writer->add(data, &memo, path, r);
    }
    replaceBy(*writer);
    rebuildIndexes();
    first();
}

void Table::Impl::zap()
{
    // A writer that gets no rows commits an empty table, with a new memo file if the layout has
    // memo columns.
    auto writer = writerFor(path, layout);
    replaceBy(*writer);
    rebuildIndexes();
}

// ---- changing rows --------------------------------------------------------------

void Table::setValue(int field, const QVariant& value)
{
    DBF_REQUIRE_OPEN();
    d->requireRow();
    // Changes go into a copy, so a value that fails to encode leaves the current row as it was.
    QByteArray image = d->row;
    d->fill(image, d->changed({{field, value}}), d->recno);
    d->writeRow(d->recno, image);
}
void Table::setValue(QStringView name, const QVariant& value) { setValue(requireField(name), value); }

void Table::setRecord(const QVariantMap& values, bool withMemo)
{
    DBF_REQUIRE_OPEN();
    d->requireRow();
    QByteArray image = d->row;
    // All fields go into one image, so the row is written and its index keys are adjusted once,
    // not per field.
    d->fill(image, d->changed(d->fromMap(values, withMemo)), d->recno);
    d->writeRow(d->recno, image);
}

void Table::appendBlank()
{
    DBF_REQUIRE_OPEN();
    d->appendRow(d->blankRow);
}

void Table::append(const QVariantMap& values, bool withMemo)
{
    DBF_REQUIRE_OPEN();
    QByteArray image = d->blankRow;
    // There is no stored row to compare with, so changed() is not used here.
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
    // A number outside the table is ignored, whereas deleteRow() insists on a current record.
    if (recno >= 1 && recno <= d->count())
        d->setDeleted(recno, false);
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

qint64 Table::deleteWhere(const Condition& condition)
{
    DBF_REQUIRE_OPEN();
    const auto saved = d->position();
    qint64 n = 0;
    try {
        // Goes by record number and not by first()/next(), so taking entries out of the indexes
        // cannot disturb the walk.
        for (qint64 r = 1; r <= d->count(); ++r) {
            if (d->deletedAt(r))
                continue;
            // Makes r the current record, which is what the condition sees through *this. An empty
            // condition matches every row.
            d->load(r);
            if (!condition || condition(*this)) {
                d->setDeleted(r, true);
                ++n;
            }
        }
    } catch (...) {
        // Only the position is put back; rows marked before the error stay deleted.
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
            // Rows go in the order of the walk. The target itself is not replaced before commit(),
            // so an error here leaves an existing file standing.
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
        // A memo pointer means something only in its own memo file, and a nullable column also has
        // a bit outside its bytes, so neither can be copied raw.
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
                // The widths are equal but the offsets may differ, since the tables can order
                // their fields differently.
                std::memcpy(image.data() + to.offset, source.d->row.constData() + from.offset, size_t(to.field.width));
                continue;
            }
            QVariant v = source.value(p.from);
            // Dates, numbers and the like enter a text field as their trimmed text, without
            // padding.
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
        // Writes the memo texts. Here an error does stop the import, and the rows appended so far
        // remain.
        d->fill(image, values, 0);
        d->appendRow(image);
        ++n;
    }
    return n;
}

void Table::createEmptyLike(const QString& path) const
{
    DBF_REQUIRE_OPEN();
    const QString target = findFile(path);
    if (QFileInfo(target) == QFileInfo(d->path))
        d->fail(QStringLiteral("Нельзя заменить открытую таблицу пустой"));
    // Committing without adding rows leaves a header with a zero count and the end mark, and
    // replaces any table already at the target.
    d->writerFor(target, d->layout)->commit();
}

} // namespace dbf
