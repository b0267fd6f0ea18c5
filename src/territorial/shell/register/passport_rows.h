#pragma once

#include <QList>
#include <QString>

namespace dbf {
class Table;
}

namespace territorial {

// The record numbers of a passport's rows (year and code) or of a year's rows,
// in a table opened through the catalogue (shared::Catalogue::openTable). The catalogue
// keys every table of passport rows by year and code first, so these are the
// rows of that prefix of its index, and no other row is read; a table the
// catalogue gives no key has no index to seek and is walked whole.
QList<qint64> passportRows(dbf::Table& table, const QString& year, const QString& cod);
QList<qint64> yearRows(dbf::Table& table, const QString& year);

// The code of a row, read without moving the cursor.
QString codeAt(const dbf::Table& table, qint64 recno);

} // namespace territorial
