#pragma once

#include "dbf/error.h"
#include "dbf/table_layout.h"

#include <QVariant>

namespace dbf {

// Field values to and from the bytes of a stored row (memo fields: their block
// pointer only; the memo text itself lives in the memo file).
namespace codec {

// The value of a non-memo column of a row.
QVariant decode(const Column& column, const char* row);
// Typed values of a non-memo column as decode(...).toDouble(), toDate(), toBool()
// give them, without a QVariant for N, F, D and L columns.
double number(const Column& column, const char* row);
QDate date(const Column& column, const char* row);
bool logical(const Column& column, const char* row);
// The column's stored characters as text (C and N as stored, D as yyyymmdd...).
QString text(const Column& column, const char* row);
bool isBlank(const Column& column, const char* row);

// Writes the value into the column of the row; throws Error (naming `file` and
// the field) when the column is read-only here, the value is no value of its
// type, does not fit or holds a character that Windows-1251 cannot.
void encode(const Column& column, const QVariant& value, char* row, const QString& file);

// Blank bytes for a column (spaces; zeros for the binary VFP types).
void blank(const Column& column, char* row);

// The refusal of a character that Windows-1251 cannot hold, naming the field.
Error unrepresentable(const Column& column, QChar character, const QString& file);

// The memo block a row points at; throws Error naming the field when the pointer is no number.
quint32 memoBlock(const Column& column, const char* row, const QString& file);
void setMemoBlock(const Column& column, quint32 block, char* row);

// VFP: whether the column is marked null in the row's _NullFlags.
bool isNull(const TableLayout& layout, const Column& column, const char* row);
void setNull(const TableLayout& layout, const Column& column, bool null, char* row);

} // namespace codec
} // namespace dbf
