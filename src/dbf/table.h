#pragma once

#include "dbf/error.h"
#include "dbf/field.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace dbf {

// The table formats the store reads; a table is written back in the flavour it was read in.
enum class Flavor {
    DBase3,              // 0x03, no memo (whoever wrote it: a new table without memo reads back as this)
    DBase3Memo,          // 0x83, .dbt memo
    FoxPro2,             // 0xF5 with .fpt memo (0x03 when it has no memo field)
    VisualFoxPro,        // 0x30
    VisualFoxProAutoinc, // 0x31
};

enum class SeekMode {
    Prefix,   // a key matches when it begins with the value sought
    WholeKey, // the value must equal the whole key (after padding to the key's width)
};

// A dBASE/FoxPro table with its memo file, opened exclusively by one owner.
//
// Works the way the programs' procedures do: a cursor over the visible rows (not
// deleted, meeting the filter) in the controlling order, or in stored order when
// no index controls it. Every write goes straight to the file.
//
// Record numbers are 1-based, as in the file. Text is QString; Windows-1251 only
// in the file. A C field's text is returned padded to its width, as stored.
class Table {
public:
    using Condition = std::function<bool(const Table&)>;

    // Opens an existing table; the file (and its memo file) is found whatever the
    // case of its name. Throws Error when it is missing, damaged or foreign.
    static Table open(const QString& path);
    // Creates a new empty table in the default flavour: FoxPro 2.x (0x03, or 0xF5
    // with an .fpt memo file when it has memo fields), code page mark 0xC9
    // (Windows-1251). An existing table of that name is replaced.
    static Table create(const QString& path, const QList<Field>& fields);
    static bool exists(const QString& path);
    // An append writes its row before the header counts it, so a program stopped
    // between the two leaves at most one row (and the end mark) after the counted
    // rows, and that row's operation never went on. For a table whose only fault
    // is such a tail: where the counted rows end. Nothing for a sound table or one
    // damaged otherwise (a longer tail, a count too high...). Throws Error as open.
    static std::optional<qint64> unfinishedAppend(const QString& path);
    // Removes a table with its memo file (and nothing else); a missing one is no error.
    static void remove(const QString& path);

    Table();
    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

    bool isOpen() const;
    void close();
    QString path() const;
    Flavor flavor() const;
    // What was repaired in memory while opening a damaged table (a record count
    // past the end of the file, bytes after the last row...); empty when nothing.
    QStringList warnings() const;

    // Structure. Field lookups by name ignore case; -1 when there is no such field.
    const QList<Field>& fields() const;
    int fieldCount() const;
    int fieldIndex(QStringView name) const;
    int requireField(QStringView name) const; // throws Error naming the field

    // Cursor over the visible rows.
    bool first();
    bool last();
    bool next();
    bool previous();
    bool goTo(qint64 recno);   // false when out of range or deleted (the cursor then stands at the end); ignores the filter
    bool eof() const;          // past the last visible row
    bool bof() const;          // before the first visible row
    qint64 recno() const;      // current record number, 0 when at eof/bof
    qint64 recordCount() const; // rows in the file, deleted ones included
    qint64 count() const;       // visible rows under the filter

    // Values of the current row. Blank numbers read as 0 (value() gives a null
    // QVariant, so that a blank written back stays blank while a 0 written is
    // stored as 0), blank dates as a null QDate, blank and '?' logicals as false
    // (value() gives a null QVariant).
    QVariant value(int field) const;
    QVariant value(QStringView name) const;
    QString text(QStringView name) const;        // C, M: as stored; others: as text
    QString trimmedText(QStringView name) const; // text without trailing blanks
    double number(QStringView name) const;
    QDate date(QStringView name) const;
    bool logical(QStringView name) const;

    // Typed values of the current row by field number, as the ones by name give
    // them, made without a QVariant; for scans. A name is looked up once and then
    // costs a comparison with the names recently asked for.
    QString text(int field) const;
    QString trimmedText(int field) const;
    double number(int field) const;
    QDate date(int field) const;
    bool logical(int field) const;

    // The value of a field of any row, deleted ones included, without moving the
    // cursor; and the stored bytes of a row (deletion mark first).
    QVariant valueAt(qint64 recno, int field) const;
    QByteArray rawRecord(qint64 recno) const;

    // Writes one field of the current row. Text is cut to the field's width; a
    // number that does not fit N(w,d) throws Error (never a field of asterisks);
    // a character that Windows-1251 cannot hold throws Error.
    void setValue(int field, const QVariant& value);
    void setValue(QStringView name, const QVariant& value);

    // Copies the current row to and from a map of field name to value. setRecord
    // writes the fields of the map that the table has and ignores the others.
    QVariantMap record(bool withMemo = true) const;
    void setRecord(const QVariantMap& values, bool withMemo = true);

    void appendBlank();       // the new row becomes current
    void append(const QVariantMap& values, bool withMemo = true);
    void deleteRow();         // marks the current row deleted; it stays current but is invisible
    void recall(qint64 recno);
    bool isDeleted(qint64 recno) const;
    void pack();              // removes deleted rows, compacts the memo file
    // Throws Error naming the row and field of the first row not deleted whose
    // memo does not lie wholly in the memo file, as a pack would meet it.
    void checkMemos() const;
    void zap();               // removes every row

    // Filter: re-evaluated whenever it is set again; an empty condition clears it.
    // Setting it moves the cursor to the first visible row.
    void setFilter(Condition condition);
    // Marks deleted every row meeting the condition, whatever the filter; returns how many.
    qint64 deleteWhere(const Condition& condition);

    // Indexes. The file is the store's own format; a missing, stale or foreign one is
    // rebuilt. Returns the tag number; the first index opened controls the order.
    int openIndex(const QString& indexPath, const QString& expression, bool unique = false);
    void setOrder(int tag); // -1: stored order
    int order() const;
    // Saves the open indexes and closes them; the table is then in stored order.
    void closeIndexes();
    // Rebuilds every open index from the rows and saves it.
    void reindex();
    // Builds the index of the rows on the expression into the file, as openIndex
    // saves a new one, without opening it; the entries are sorted within about
    // `memory` bytes. A file that already holds that very index is left as it is.
    // Not for an index the table has open.
    void writeIndex(const QString& indexPath, const QString& expression, qint64 memory, bool unique = false);
    // Positions on the first row of the controlling order whose key matches; at eof
    // and false when none does.
    bool seek(const QString& key, SeekMode mode = SeekMode::Prefix);
    // Keeps the cursor and count() to the rows of the controlling order whose key
    // begins with the prefix (as seek takes it), so that a walk over them reads no
    // other rows; an empty prefix, or stored order, lifts it. goTo and seek may
    // still stand on a row outside it. Moves the cursor to the first row.
    void setScope(const QString& prefix);
    // The key of the controlling index built from parts, each but the last padded
    // to the width of the expression's term it stands for (the last one stays a
    // prefix).
    QString makeKey(const QStringList& parts) const;
    QString currentKey() const;

    // Bulk operations.
    // Copies the rows meeting the condition (all visible rows when empty), memo
    // fields included, into a new table of the same structure; returns how many.
    qint64 selectInto(const QString& path, const Condition& condition = {});
    // Appends the rows of another table by field name; same-named fields of another
    // type or width are converted, and a value that cannot convert or fit is left empty.
    qint64 appendFrom(const QString& path, const Condition& condition = {});
    // Writes a memo field of the current row to a file, byte for byte.
    void copyMemoToFile(QStringView field, const QString& path) const;
    // Creates an empty table with this table's structure.
    void createEmptyLike(const QString& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    explicit Table(std::unique_ptr<Impl> impl);
};

// True when every character of the text can be stored in Windows-1251.
bool representable(QStringView text);

} // namespace dbf
