// The cursor: the walk over the visible rows in stored order or in the order of
// the controlling index.
#include "dbf/table.h"
#include "dbf/table_impl.h"

namespace dbf {

// The remembered entry is used only while it still names row r. Otherwise the place is found again
// from the key built out of the row's stored bytes, as after goTo, which moves the cursor without
// touching the entry.
Index::Pos Table::Impl::entryOf(Index& ix, qint64 r) const
{
    if (entryRecno == r && !ix.atEnd(entry) && ix.recnoAt(entry) == r)
        return entry;
    char key[KeyExpression::kMaxWidth];
    ix.expression().evaluateInto(rowData(r), key);
    return ix.locate(key, r);
}

qint64 Table::Impl::orderFirst()
{
    Index* ix = controlling();
    if (!ix)
        return count() > 0 ? 1 : 0;
    // The lower bound may already lie past the scope: with scope "AB" and keys "AA" and "AC" it
    // lands on "AC", which inScope rejects, so the result is 0.
    const Index::Pos p = scope.isEmpty() ? ix->begin() : ix->lowerBound(scope.constData(), scopeLength(*ix));
    if (!ix->atEnd(p) && !inScope(*ix, p))
        return 0;
    return at(*ix, p);
}

qint64 Table::Impl::orderLast()
{
    Index* ix = controlling();
    if (!ix)
        return count();
    Index::Pos p = ix->lastPos();
    if (!scope.isEmpty()) {
        // The upper bound stands just after the scope's entries, so one step back gives the last
        // of them, or a smaller key when the scope is empty.
        p = ix->upperBound(scope.constData(), scopeLength(*ix));
        if (!ix->previous(p) || !inScope(*ix, p))
            return 0;
    }
    // In a unique index the last entry may repeat a key, so this backs up to the first entry of
    // that key.
    while (!ix->atEnd(p) && !inOrder(*ix, p))
        ix->previous(p);
    return at(*ix, p);
}

qint64 Table::Impl::orderNext(qint64 r)
{
    Index* ix = controlling();
    if (!ix)
        return r < count() ? r + 1 : 0;
    Index::Pos p = entryOf(*ix, r);
    // When row r has no entry, p already stands on the one that follows, and stepping again would
    // skip a row.
    if (!ix->atEnd(p) && ix->recnoAt(p) == r)
        ix->next(p);
    while (!ix->atEnd(p) && !inOrder(*ix, p))
        ix->next(p);
    if (!ix->atEnd(p) && !inScope(*ix, p))
        return 0;
    return at(*ix, p);
}

qint64 Table::Impl::orderPrevious(qint64 r)
{
    Index* ix = controlling();
    if (!ix)
        return r > 1 ? r - 1 : 0;
    Index::Pos p = entryOf(*ix, r);
    if (!ix->previous(p))
        return 0;
    // This needs no end check: the very first entry is the first of its key, so the loop stops
    // there at the latest.
    while (!inOrder(*ix, p))
        ix->previous(p);
    if (!inScope(*ix, p))
        return 0;
    return at(*ix, p);
}

qint64 Table::Impl::walk(qint64 r, bool forward)
{
    // Testing a row with accept also loads it, so a nonzero result is already the current row.
    while (r != 0 && !accept(r))
        r = forward ? orderNext(r) : orderPrevious(r);
    return r;
}

bool Table::Impl::end(bool forward)
{
    if (walk(forward ? orderFirst() : orderLast(), forward) != 0)
        return true;
    // The order matters, because setEof clears atBof.
    setEof();
    atBof = true;
    return false;
}

bool Table::Impl::step(bool forward)
{
    // With no visible rows both flags are set, so this returns before the next test could start
    // another scan.
    if (forward ? atEof : atBof)
        return false;
    if (forward ? atBof : atEof)
        return end(forward);
    if (walk(forward ? orderNext(recno) : orderPrevious(recno), forward) != 0)
        return true;
    forward ? setEof() : setBof();
    return false;
}

// ---- cursor ---------------------------------------------------------------------

bool Table::first()
{
    DBF_REQUIRE_OPEN();
    return d->first();
}
bool Table::last()
{
    DBF_REQUIRE_OPEN();
    return d->last();
}
bool Table::next()
{
    DBF_REQUIRE_OPEN();
    return d->next();
}
bool Table::previous()
{
    DBF_REQUIRE_OPEN();
    return d->previous();
}
bool Table::goTo(qint64 recno)
{
    DBF_REQUIRE_OPEN();
    // The range is tested first because deletedAt throws for a row number outside the table.
    if (recno < 1 || recno > d->count() || d->deletedAt(recno)) {
        d->setEof();
        return false;
    }
    d->load(recno);
    return true;
}
bool Table::eof() const { return !d || d->atEof; }
bool Table::bof() const { return !d || d->atBof; }
qint64 Table::recno() const { return d ? d->recno : 0; }
qint64 Table::recordCount() const { return d ? d->count() : 0; }

qint64 Table::count() const
{
    DBF_REQUIRE_OPEN();
    qint64 n = 0;
    if (Index* ix = d->controlling(); ix && !d->scope.isEmpty()) {
        // Counting with a filter makes each tested row current, so the cursor is put back
        // afterwards, also when the condition throws.
        const auto saved = d->position();
        try {
            for (Index::Pos p = ix->lowerBound(d->scope.constData(), d->scopeLength(*ix)); !ix->atEnd(p) && d->inScope(*ix, p); ix->next(p)) {
                if (!d->inOrder(*ix, p))
                    continue;
                const qint64 r = ix->recnoAt(p);
                n += (d->filter ? d->accept(r) : !d->deletedAt(r)) ? 1 : 0;
            }
        } catch (...) {
            d->restore(saved);
            throw;
        }
        d->restore(saved);
        return n;
    }
    if (!d->filter) {
        for (qint64 r = 1; r <= d->count(); ++r)
            n += d->deletedAt(r) ? 0 : 1;
        return n;
    }
    const auto saved = d->position();
    try {
        for (qint64 r = 1; r <= d->count(); ++r)
            n += d->accept(r) ? 1 : 0;
    } catch (...) {
        d->restore(saved);
        throw;
    }
    d->restore(saved);
    return n;
}

void Table::setFilter(Condition condition)
{
    DBF_REQUIRE_OPEN();
    d->filter = std::move(condition);
    d->first();
}

} // namespace dbf
