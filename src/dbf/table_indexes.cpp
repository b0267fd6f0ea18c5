// Index upkeep: the open indexes follow every change of the rows, and seeks go through them.
#include "dbf/table.h"
#include "dbf/file_lookup.h"
#include "dbf/table_impl.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace dbf {

// The key is computed from the bytes passed in, not from the cursor's row. Inserting may shift
// entries, so the remembered position is dropped by setting entryRecno to 0, which no row has
// since numbers start at 1.
void Table::Impl::addEntry(OpenIndex& o, const char* data, qint64 r)
{
    char key[KeyExpression::kMaxWidth];
    o.index.expression().evaluateInto(data, key);
    o.index.insert(key, r);
    o.dirty = true;
    entryRecno = 0;
}

// The bytes must be those the entry was made from, since the key to remove is computed from them
// again.
void Table::Impl::removeEntry(OpenIndex& o, const char* data, qint64 r)
{
    char key[KeyExpression::kMaxWidth];
    o.index.expression().evaluateInto(data, key);
    o.index.remove(key, r);
    o.dirty = true;
    entryRecno = 0;
}

void Table::Impl::rekey(qint64 r, const char* before, const char* after)
{
    for (OpenIndex& o : indexes) {
        const KeyExpression& e = o.index.expression();
        // The cheap test comes first: when differs finds no change that matters to the expression,
        // no key is built.
        if (!e.differs(before, after))
            continue;
        char oldKey[KeyExpression::kMaxWidth];
        char newKey[KeyExpression::kMaxWidth];
        e.evaluateInto(before, oldKey);
        e.evaluateInto(after, newKey);
        // Different field values can still give the same key; the entry then stays where it is and
        // the index is not marked dirty by this edit.
        if (std::memcmp(oldKey, newKey, size_t(e.width())) == 0)
            continue;
        o.index.remove(oldKey, r);
        o.index.insert(newKey, r);
        o.dirty = true;
        entryRecno = 0;
    }
}

void Table::Impl::build(OpenIndex& o)
{
    // A null pointer tells the build that the row is deleted and gets no entry. Other pointers
    // lead into the row cache, which later reads may overwrite.
    o.index.build(count(), [this](qint64 r) { const char* data = rowData(r); return data[0] == kDeleted ? nullptr : data; });
    o.dirty = true;
    entryRecno = 0;
}

void Table::Impl::rebuildIndexes()
{
    for (OpenIndex& o : indexes)
        build(o);
    saveIndexes();
}

TableStamp Table::Impl::stamp() const
{
    struct stat st{};
    TableStamp t;
    t.recordCount = count();
    // If stat fails, size and time keep the defaults of TableStamp. Otherwise the time is joined
    // into one number: 2 s and 5 ns give 2000000005.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        t.size = qint64(st.st_size);
        t.mtimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }
    return t;
}

void Table::Impl::saveIndexes()
{
    if (indexes.empty())
        return;
    const TableStamp now = stamp();
    for (OpenIndex& o : indexes) {
        // An edit that moved no key still makes the saved file stale.
        if (!o.dirty && o.saved == now)
            continue;
        // The flag and the stamp change only after the save returns, so an index whose save throws
        // is tried again next time.
        o.index.save(o.path, now);
        o.dirty = false;
        o.saved = now;
    }
}

RecordLayout Table::Impl::keyLayout() const
{
    RecordLayout l;
    l.fields = fields;
    // Offsets run parallel to the visible fields, not to the columns: with columnOf {0, 2} the
    // second field takes the offset of column 2.
    for (int c : columnOf)
        l.offsets.append(layout.columns[size_t(c)].offset);
    l.recordLength = layout.recordLength;
    return l;
}

KeyExpression Table::Impl::parseKey(const QString& expression) const
{
    try {
        return KeyExpression::parse(expression, keyLayout());
    } catch (const Error& error) {
        // The error is thrown again so that it names this table's path.
        throw Error(path, error.message());
    }
}

Index& Table::Impl::requireOrder()
{
    Index* ix = controlling();
    if (!ix)
        fail(QStringLiteral("Для поиска не открыт индекс"));
    return *ix;
}

// ---- indexes ------------------------------------------------------------------

int Table::openIndex(const QString& indexPath, const QString& expression, bool unique)
{
    DBF_REQUIRE_OPEN();
    const QString file = findFile(indexPath);
    // A file that is already open gives back its existing tag, and the expression passed in is not
    // parsed.
    for (size_t i = 0; i < d->indexes.size(); ++i)
        if (QFileInfo(d->indexes[i].path) == QFileInfo(file))
            return int(i);
    KeyExpression e = d->parseKey(expression);
    // The stamp is taken before loading, as the state the file has to match; a rebuilt index is
    // saved under the same stamp.
    Impl::OpenIndex o{file, Index(std::move(e), unique), false, d->stamp()};
    if (!o.index.load(file, o.saved)) {
        d->build(o);
        o.index.save(file, o.saved);
        o.dirty = false;
    }
    d->indexes.push_back(std::move(o));
    const int tag = int(d->indexes.size()) - 1;
    if (d->orderTag < 0)
        d->orderTag = tag;
    d->entryRecno = 0;
    return tag;
}

void Table::setOrder(int tag)
{
    DBF_REQUIRE_OPEN();
    if (tag < -1 || tag >= int(d->indexes.size()))
        d->fail(QStringLiteral("Индекс с номером %1 не открыт").arg(tag + 1));
    // The cursor stays on its row, and the next step finds that row's place in the new order by
    // its key. The remembered entry belongs to the old index and must go.
    d->orderTag = tag;
    d->entryRecno = 0;
}

int Table::order() const { return d ? d->orderTag : -1; }

void Table::closeIndexes()
{
    DBF_REQUIRE_OPEN();
    // Saving comes before clearing, so if it throws, the indexes stay open.
    d->saveIndexes();
    d->indexes.clear();
    d->orderTag = -1;
    d->entryRecno = 0;
}

void Table::reindex()
{
    DBF_REQUIRE_OPEN();
    d->rebuildIndexes();
}

void Table::writeIndex(const QString& indexPath, const QString& expression, qint64 memory, bool unique)
{
    DBF_REQUIRE_OPEN();
    // This index is local and never joins the open ones, so the controlling order and the cursor
    // stay as they were.
    const Index ix(d->parseKey(expression), unique);
    ix.writeFile(findFile(indexPath), d->stamp(), d->count(), [this](qint64 r) {
        const char* data = d->rowData(r);
        return data[0] == Impl::kDeleted ? nullptr : data;
    }, memory);
}

bool Table::seek(const QString& key, SeekMode mode)
{
    DBF_REQUIRE_OPEN();
    Index& ix = d->requireOrder();
    QByteArray sought = ix.expression().isNumeric() ? ix.expression().keyFromParts({key})
                                                    : KeyExpression::encodeText(key);
    // Padding makes a short value match whole keys only: at width 5, "AB" becomes "AB" and three
    // blanks, which "ABC" does not begin with. Numeric keys are padded in both modes.
    if (mode == SeekMode::WholeKey || ix.expression().isNumeric())
        sought = sought.leftJustified(ix.keyWidth(), ' ');
    // A value longer than the key can match nothing and goes straight to eof.
    if (sought.size() <= ix.keyWidth()) {
        const int len = int(sought.size());
        for (Index::Pos p = ix.lowerBound(sought.constData(), len);
             !ix.atEnd(p) && std::memcmp(ix.keyAt(p), sought.constData(), size_t(len)) == 0; ix.next(p)) {
            if (!d->inOrder(ix, p))
                continue;
            // Remembering the entry lets a following next() go on from here without another
            // lookup. A row that accept rejects does not end the search while the keys still
            // match.
            const qint64 r = d->at(ix, p);
            if (d->accept(r))
                return true;
        }
    }
    d->setEof();
    return false;
}

void Table::setScope(const QString& prefix)
{
    DBF_REQUIRE_OPEN();
    // The prefix is stored even in stored order, where the walk ignores it, and setOrder leaves it
    // in place for the index chosen next.
    d->scope = KeyExpression::encodeText(prefix);
    d->first();
}

QString Table::makeKey(const QStringList& parts) const
{
    DBF_REQUIRE_OPEN();
    const Index& ix = const_cast<Impl&>(*d).requireOrder();
    // Numeric parts are only joined as text, because seek turns that text into the key itself.
    if (ix.expression().isNumeric())
        return parts.join(QString());
    return cp1251::decode(ix.expression().keyFromParts(parts));
}

QString Table::currentKey() const
{
    DBF_REQUIRE_OPEN();
    const Index& ix = const_cast<Impl&>(*d).requireOrder();
    if (ix.expression().isNumeric())
        return QString();
    // At eof or bof the row holds the blank image, so the key is that of a blank row.
    return cp1251::decode(ix.expression().evaluate(d->row.constData()));
}

} // namespace dbf
