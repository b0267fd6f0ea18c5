#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dbf {

class Table;

// The rows of a table's controlling order whose key begins with a prefix, in
// index order and under the table's filter: the rows of one passport by year
// and code. It seeks the prefix and stops at the first key that does not begin
// with it, so it reads only its own rows. Walking it moves the table's cursor;
// a table without a controlling index throws Error, as a seek does.
class KeyRange {
public:
    // The prefix as Table::seek takes it.
    KeyRange(Table& table, QString prefix);
    // The prefix made of whole values of the key's first terms, each padded to
    // its term's width: {"2007", "05bXWcp00001"} does not take a longer code in.
    static KeyRange ofParts(Table& table, const QStringList& parts);

    const QString& prefix() const { return prefix_; }

    // On the first (next) row of the range; false, with the cursor at the end
    // of the table, when there is none.
    bool first();
    bool next();

    // Record numbers of the range's rows, in index order.
    QList<qint64> recnos();
    // Calls `visit` on each row of the range, as current row, and returns how
    // many. The rows are taken first, so that `visit` may change keys, delete
    // the row or append rows without disturbing the walk.
    qint64 forEach(const std::function<void(Table&)>& visit);

private:
    bool inRange(bool found);

    Table& table_;
    QString prefix_;
};

} // namespace dbf
