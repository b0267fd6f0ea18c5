/*
 * Opens a table with its memo file, reads rows through a small cache and hands out field values.
 * Callers count visible fields, while the layout also holds system columns, so a field index
 * passes through a mapping before bytes are touched. Values of the current row come from a row
 * buffer, and those of another record from the cache without moving the cursor. All state sits in
 * one Impl object owned by the Table, which is closed when it has none; opening and removing first
 * deal with what an interrupted write left behind.
 */
#include "dbf/table.h"
#include "dbf/file_gate.h"
#include "dbf/file_lookup.h"
#include "dbf/table_impl.h"
#include "dbf/table_writer.h"

#include <QFileInfo>

namespace dbf {
namespace {

MemoFile::Kind memoKindOf(const TableLayout& t, const QString& path)
{
    if (t.version == 0x83)
        return MemoFile::Kind::Dbt;
    // Version 0x03 does not settle the kind, so the files on disk do: a .dbt counts when there is
    // no .fpt beside it. With neither present the answer is Fpt, and opening the memo then reports
    // that file as missing.
    if (t.version == 0x03 && !QFile::exists(memoPathFor(path, u".fpt")) && QFile::exists(memoPathFor(path, u".dbt")))
        return MemoFile::Kind::Dbt;
    return MemoFile::Kind::Fpt;
}

} // namespace

// ---- the files: opening, reading rows ------------------------------------------

void Table::Impl::openFile(const QString& resolved)
{
    path = resolved;
    // Comes before the open, so that the layout is read from the table as this step leaves it.
    TableWriter::finishInterrupted(resolved);
    file.setFileName(resolved);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)
        && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Error(path, QStringLiteral("Таблица не открывается: ") + file.errorString(), Error::Cause::System);
    layout = TableLayout::read(file, path);
    fields.clear();
    columnOf.clear();
    byName.clear();
    // Remembered indexes belong to the previous layout and would point at wrong fields after a
    // reopen.
    recentNames.fill({});
    texts.clear();
    for (int i = 0; i < int(layout.columns.size()); ++i) {
        const Column& c = layout.columns[size_t(i)];
        // System columns get no field index: with columns A, a system one and B, the fields are A
        // = 0 and B = 1, and columnOf holds 0 and 2.
        if (c.system)
            continue;
        byName.insert(c.field.name.toUpper(), int(fields.size()));
        fields.append(c.field);
        columnOf.push_back(i);
    }
    texts.resize(size_t(fields.size()));
    blankRow = QByteArray(layout.recordLength, ' ');
    // System columns are blanked too, since the row image covers the whole record. The deletion
    // flag keeps its blank, meaning not deleted.
    for (const Column& c : layout.columns)
        codec::blank(c, blankRow.data());
    // A table without memo columns leaves the memo closed, which checkMemos relies on.
    if (layout.hasMemo()) {
        memoKind = memoKindOf(layout, path);
        memo.open(memoPathFor(path, memoKind == MemoFile::Kind::Fpt ? u".fpt" : u".dbt"), memoKind);
    }
    invalidateCache();
    stamped = false;
    // No row is current yet; Table::open moves to the first one afterwards.
    setEof();
}

void Table::Impl::closeFiles()
{
    memo.close();
    file.close();
    invalidateCache();
}

int Table::Impl::readRows(qint64 r) const
{
    // Asking for the row just after or just before the last used slot is taken as a walk. With
    // rows 101 to 200 in that slot, 201 and 100 are walks and 500 is a jump. r must be an existing
    // record number.
    const CacheSlot& last = cache[size_t(lastSlot)];
    const bool walking = last.rows > 0 && (r == last.first + last.rows || r == last.first - 1);
    qint64 first = r;
    qint64 rows = 1;
    int slot = lastSlot;
    // A walk reuses its own slot, so a long scan does not push out the rows kept for jumps.
    if (walking) {
        // Walking backwards loads the rows before r, forwards the rows after it.
        rows = std::max<qint64>(1, kCacheBytes / layout.recordLength);
        // The block ends at r: with 50 rows to a block and r = 100 it starts at 51, ready for the
        // next steps back.
        if (r < last.first)
            first = std::max<qint64>(1, r - rows + 1);
    } else {
        // Jump blocks start at fixed places, so nearby rows share one: with 8 rows to a block, row
        // 20 loads 17 to 24. At least one row is taken, however long the record is.
        rows = std::max<qint64>(1, kJumpBytes / layout.recordLength);
        first = (r - 1) / rows * rows + 1;
        // Looks for the slot with the lowest `used`, or one that holds no rows.
        for (int i = 0; i < kCacheSlots; ++i)
            if (cache[size_t(i)].used < cache[size_t(slot)].used || cache[size_t(i)].rows == 0)
                slot = i;
    }
    // The last block is cut at the table's end, as a short read counts as an error.
    const qint64 n = std::min(rows, count() - first + 1);
    CacheSlot& into = cache[size_t(slot)];
    // Marked empty while its bytes are replaced, and given its row range only after a full read,
    // so a failure cannot leave wrong rows under valid numbers.
    into.rows = 0;
    into.bytes.resize(n * layout.recordLength);
    if (!file.seek(offsetOf(first)) || file.read(into.bytes.data(), into.bytes.size()) != into.bytes.size()) {
        invalidateCache();
        fail(QStringLiteral("Ошибка чтения записи %1").arg(r));
    }
    into.first = first;
    into.rows = n;
    return slot;
}

void Table::Impl::checkMemos() const
{
    if (!memo.isOpen())
        return;
    for (qint64 r = 1; r <= count(); ++r) {
        const char* data = rowData(r);
        // Deleted rows are skipped, so a broken memo in one of them does not fail the check.
        if (data[0] == kDeleted)
            continue;
        // Goes over the layout's columns rather than the visible fields, so a memo in a system
        // column would be checked as well.
        for (const Column& c : layout.columns) {
            if (isMemoType(c.field.type))
                atRecord(r, c.field.name, [&] { memo.check(codec::memoBlock(c, data, path)); });
        }
    }
}

// ---- opening, creating -------------------------------------------------------

Table::Table() = default;
// Impl keeps a pointer back to its Table. Each move has to set it to the new address, or it would
// go on pointing at the object moved from. Here impl must not be null.
Table::Table(std::unique_ptr<Impl> impl) : d(std::move(impl)) { d->q = this; }
Table::Table(Table&& other) noexcept : d(std::move(other.d))
{
    if (d)
        d->q = this;
}
Table& Table::operator=(Table&& other) noexcept
{
    // The Impl held so far is destroyed, and `other` is left closed.
    d = std::move(other.d);
    if (d)
        d->q = this;
    return *this;
}
Table::~Table() = default;

Table Table::open(const QString& path)
{
    const QString resolved = findFile(path);
    // Has to run before the test for the file, which should see the state this step leaves.
    TableWriter::finishInterrupted(resolved);
    if (!QFileInfo(resolved).isFile())
        throw Error(path, QStringLiteral("Таблица не найдена"));
    auto impl = std::make_unique<Impl>();
    impl->openFile(resolved);
    Table t(std::move(impl));
    t.first();
    return t;
}

Table Table::create(const QString& path, const QList<Field>& fields)
{
    const QString target = findFile(path);
    const TableLayout layout = TableLayout::build(fields, target);
    // The empty table is written by TableWriter and then opened like any other, so the caller gets
    // it in the same state as from open().
    TableWriter(target, layout, MemoFile::Kind::Fpt, MemoFile::kDefaultBlockSize).commit();
    return open(target);
}

bool Table::exists(const QString& path) { return QFileInfo(findFile(path)).isFile(); }

std::optional<qint64> Table::unfinishedAppend(const QString& path)
{
    const Table t = open(path);
    const TableLayout& l = t.d->layout;
    // Accepts a single warning, and extra bytes of at most one record plus one byte; more than
    // that is not one append broken off. With a header of 97 bytes and 3 records of 20, the rows
    // end at 157 and up to 21 extra bytes qualify.
    if (l.warnings.size() != 1 || l.extraBytes == 0 || l.extraBytes > qint64(l.recordLength) + 1)
        return std::nullopt;
    const qint64 rowsEnd = l.headerLength + l.recordCount * l.recordLength;
    // What an append wrote begins with a deletion mark.
    QFile file(t.d->path);
    char mark = 0;
    // A file that cannot be read here also gives nothing, rather than an error.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(rowsEnd) || file.read(&mark, 1) != 1 || (mark != ' ' && mark != '*'))
        return std::nullopt;
    return rowsEnd;
}

void Table::remove(const QString& path)
{
    const QString table = findFile(path);
    // Done even when the table itself is missing, in which case the call then ends quietly.
    TableWriter::discardPending(table);
    if (!QFileInfo(table).isFile())
        return;
    // Memo files go first: if one cannot be deleted, the table is still there and a repeated call
    // gets past the test above. Both kinds are tried, whichever the table used.
    for (const auto suffix : {u".fpt", u".dbt"}) {
        const QString memo = memoPathFor(table, QStringView(suffix));
        if (QFile::exists(memo) && !QFile::remove(memo))
            throw Error(memo, QStringLiteral("Не удалось удалить файл"));
    }
    if (!QFile::remove(table))
        throw Error(table, QStringLiteral("Не удалось удалить таблицу"));
}

bool Table::isOpen() const { return d != nullptr; }
void Table::close() { d.reset(); }

QString Table::path() const { return d ? d->path : QString(); }
Flavor Table::flavor() const
{
    DBF_REQUIRE_OPEN();
    return d->layout.flavor();
}
QStringList Table::warnings() const
{
    DBF_REQUIRE_OPEN();
    return d->layout.warnings;
}

const QList<Field>& Table::fields() const
{
    DBF_REQUIRE_OPEN();
    // A reference into the Impl, valid no longer than the table stays open.
    return d->fields;
}
int Table::fieldCount() const { return d ? int(d->fields.size()) : 0; }
int Table::fieldIndex(QStringView name) const
{
    DBF_REQUIRE_OPEN();
    // Names are compared here exactly as written, which spares the trimming and upper-casing
    // below. Unused entries hold a null string, which Qt treats as equal to an empty one, hence
    // the isNull test.
    for (const auto& [known, field] : d->recentNames)
        if (!known.isNull() && known == name)
            return field;
    const int field = d->byName.value(name.trimmed().toString().toUpper(), -1);
    // Misses are remembered too, as -1. The entries are overwritten in turn, so a const lookup
    // still changes the Impl.
    d->recentNames[d->nextRecent] = {name.toString(), field};
    d->nextRecent = (d->nextRecent + 1) % d->recentNames.size();
    return field;
}
int Table::requireField(QStringView name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        d->fail(QStringLiteral("Поле %1 не найдено").arg(name));
    return i;
}

// ---- values ---------------------------------------------------------------------

QVariant Table::value(int field) const
{
    DBF_REQUIRE_OPEN();
    // Takes the current row's buffer, where valueAt goes through the row cache.
    return d->valueOf(d->column(field), d->row.constData(), d->recno);
}
QVariant Table::value(QStringView name) const { return value(requireField(name)); }

QString Table::text(int field) const
{
    DBF_REQUIRE_OPEN();
    const Column& c = d->column(field);
    // Three sources: a memo's text lies in its own file, some columns need the codec to form a
    // text, and the rest are decoded from their bytes by textOf.
    if (isMemoType(c.field.type))
        return value(field).toString();
    if (!d->decodedAsBytes(c))
        return codec::text(c, d->row.constData());
    return d->textOf(field, d->row.constData() + c.offset, c.field.width);
}
QString Table::trimmedText(int field) const
{
    DBF_REQUIRE_OPEN();
    const Column& c = d->column(field);
    // Where the text is not a plain decoding of the field's bytes, it has to be made first and
    // trimmed as characters.
    if (isMemoType(c.field.type) || !d->decodedAsBytes(c)) {
        QString s = text(field);
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == u' ')
            --n;
        s.truncate(n);
        return s;
    }
    const char* bytes = d->row.constData() + c.offset;
    // Trimmed before decoding, so padding is never turned into characters: "AB" in a field of
    // width 5 decodes 2 bytes. Leading blanks stay, and an all-blank field gives length 0.
    qsizetype n = c.field.width;
    while (n > 0 && bytes[n - 1] == ' ')
        --n;
    return d->textOf(field, bytes, n);
}
double Table::number(int field) const
{
    DBF_REQUIRE_OPEN();
    // A typed column is decoded straight from the row; otherwise the value goes through QVariant,
    // which yields 0 for text that is no number. date() and logical() follow the same path.
    if (const Column* c = d->typedColumn(field))
        return codec::number(*c, d->row.constData());
    return value(field).toDouble();
}
QDate Table::date(int field) const
{
    DBF_REQUIRE_OPEN();
    if (const Column* c = d->typedColumn(field))
        return codec::date(*c, d->row.constData());
    return value(field).toDate();
}
bool Table::logical(int field) const
{
    DBF_REQUIRE_OPEN();
    if (const Column* c = d->typedColumn(field))
        return codec::logical(*c, d->row.constData());
    return value(field).toBool();
}

// The forms taking a name look it up on every call and throw when the field is missing; a loop
// over many rows can fetch the index once and use the forms above.
QString Table::text(QStringView name) const { return text(requireField(name)); }
QString Table::trimmedText(QStringView name) const { return trimmedText(requireField(name)); }
double Table::number(QStringView name) const { return number(requireField(name)); }
QDate Table::date(QStringView name) const { return date(requireField(name)); }
bool Table::logical(QStringView name) const { return logical(requireField(name)); }

QVariant Table::valueAt(qint64 recno, int field) const
{
    DBF_REQUIRE_OPEN();
    // The record number goes along with its bytes, and the cursor stays where it is.
    return d->valueOf(d->column(field), d->rowData(recno), recno);
}
QByteArray Table::rawRecord(qint64 recno) const
{
    DBF_REQUIRE_OPEN();
    // A copy of the bytes, so the result stays valid when the cache slot is loaded with other
    // rows.
    return QByteArray(d->rowData(recno), d->layout.recordLength);
}

QVariantMap Table::record(bool withMemo) const
{
    DBF_REQUIRE_OPEN();
    QVariantMap out;
    for (int i = 0; i < int(d->fields.size()); ++i) {
        // Skipped memo fields are absent from the map rather than empty, and their texts are not
        // read. The map is ordered by name, not by field position.
        if (!withMemo && isMemoType(d->fields[i].type))
            continue;
        out.insert(d->fields[i].name, value(i));
    }
    return out;
}

bool Table::isDeleted(qint64 recno) const
{
    DBF_REQUIRE_OPEN();
    // The range is tested first, so deletedAt is asked about existing rows only; a number outside
    // the table reads as not deleted.
    return recno >= 1 && recno <= d->count() && d->deletedAt(recno);
}

void Table::checkMemos() const
{
    DBF_REQUIRE_OPEN();
    d->checkMemos();
}

void Table::copyMemoToFile(QStringView field, const QString& path) const
{
    const int i = requireField(field);
    const Column& c = d->column(i);
    if (!isMemoType(c.field.type))
        d->fail(QStringLiteral("Поле %1 не является мемо-полем").arg(field));
    // The memo of the current row goes out as stored bytes, without decoding to text, so binary
    // contents are kept unchanged.
    const QByteArray bytes = d->memoBytes(c, d->row.constData(), d->recno);
    saveWhole(path, bytes, QStringLiteral("Не удалось записать файл"));
}

} // namespace dbf
