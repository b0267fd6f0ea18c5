#pragma once

#include "dbf/table.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace territorial {

// The register table `all_org2` as the register form holds it: opened
// exclusively, packed, with its name, year and date orders, and a view of one
// year and type choice. The copy and the deletions of a passport work on it.
class OrgRegister {
public:
    // Opens and packs the table and builds the three orders; the name order controls.
    explicit OrgRegister(QString dbfDir);
    // Closes the table and removes the index files of the year and date orders.
    ~OrgRegister();
    OrgRegister(const OrgRegister&) = delete;
    OrgRegister& operator=(const OrgRegister&) = delete;

    dbf::Table& table() { return table_; }
    const QString& dbfDir() const { return dbfDir_; }

    // Rows in the file after packing, whatever the view.
    bool isEmpty() const { return table_.recordCount() == 0; }
    // Every year of the register once, ascending.
    QStringList years();

    // Shows the rows of the year under the type choice in name order, on the first row.
    void setView(const QString& year, const QString& typeChoice);
    const QString& year() const { return year_; }
    const QString& typeChoice() const { return typeChoice_; }
    // True when the register's view shows the current row of `t`.
    bool shows(const dbf::Table& t) const;
    // Rows shown (`num_recf`).
    qint64 count() { return table_.count(); }

    void useNameOrder() { table_.setOrder(nameOrder_); }
    void useDateOrder() { table_.setOrder(dateOrder_); }

    // Seeks year + short name (the name cut to sixty characters) in the name order
    // among the rows shown, as a prefix; stays on the first row when nothing matches.
    bool seekName(const QString& year, const QString& shortName);
    bool seekName(const QString& yearAndName) { return seekName(yearAndName.left(4), yearAndName.mid(4)); }

    // True when the year holds, under the type choice, a row whose short name is
    // this one as a whole. Leaves the cursor on the first row of the view.
    bool holdsName(const QString& year, const QString& shortName);

    // The record numbers of the rows of the year whose code `takes` takes,
    // whatever the view shows; the cursor stays on its row.
    QList<qint64> rowsOf(const QString& year, const std::function<bool(const QString& cod)>& takes);
    // Marks deleted the rows of the year whose code `takes` takes, whatever the
    // view shows, and returns how many; the cursor stays on its row.
    qint64 deleteRows(const QString& year, const std::function<bool(const QString& cod)>& takes);

    // Closes the table, so that its file can be replaced or cut back under it.
    void release();
    // Opens the table again as the file now is, in the order and view it had, on
    // the row `recno` (the view's first when it is gone).
    void reopen(qint64 recno);

    // The current row's fields.
    QString code() const { return table_.trimmedText(u"cod"); }
    QString shortName() const { return table_.trimmedText(u"s_name"); }
    bool archived() const { return table_.logical(u"arch"); }

private:
    void open();
    void applyFilter();
    void clearView();

    QString dbfDir_;
    dbf::Table table_;
    int nameOrder_ = -1;
    int yearOrder_ = -1;
    int dateOrder_ = -1;
    int yearField_ = -1;
    int codField_ = -1;
    QString year_;
    QString typeChoice_;
};

} // namespace territorial
