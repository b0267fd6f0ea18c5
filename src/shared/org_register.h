#pragma once

#include "dbf/table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace shared {

// What the two programs' registers do differently over the same all_org2.
struct RegisterRules {
    QString catalogue; // "f_tableD", "f_tab12": opens all_org2 and places its index files
    // The name order's file is built afresh at every opening (QX-12) or opened as it is (ZOL-C).
    bool rebuildNameIndex = false;
    // A third order, year + date of entry + short name, for the list by date (ZOL-C).
    bool dateOrder = false;
    // How the view keeps to its year. Filtered (ZOL-C): the table itself is scoped
    // to the year and filtered by the type choice, so that the grid, the count and
    // every walk see the view only. Not filtered (QX-12): the table shows every
    // row; the view is the year's key range, which the grid takes and count() counts.
    bool filtersTable = false;
    // Which codes a type choice shows, in a filtered view; null: every code.
    bool (*typeShows)(QStringView choice, QStringView cod) = nullptr;
    QString firstTypeChoice; // the type choice the register opens with
    // A seekName that finds nothing goes to the first row of the view (ZOL-C) or of
    // the year it sought (QX-12).
    bool missGoesToYearSought = false;
};

// The register table `all_org2` as a register form holds it: opened exclusively,
// packed, with its name and year orders (and the date order where the rules ask
// for it), and a view of one year and type choice. The copy and the deletions of
// a passport work on it.
class OrgRegister {
public:
    // Opens and packs the table and builds the orders; the name order controls.
    OrgRegister(QString dbfDir, RegisterRules rules);
    // Closes the table and removes the index files of the temporary orders.
    ~OrgRegister();
    OrgRegister(const OrgRegister&) = delete;
    OrgRegister& operator=(const OrgRegister&) = delete;

    dbf::Table& table() { return table_; }
    const QString& dbfDir() const { return dbfDir_; }
    const RegisterRules& rules() const { return rules_; }

    // Rows in the file after packing, whatever the view.
    bool isEmpty() const { return table_.recordCount() == 0; }
    // Every year of the register once, ascending.
    QStringList years();

    // Shows the rows of the year under the type choice in name order, on the first row.
    void setView(const QString& year, const QString& typeChoice);
    void setYear(const QString& year) { setView(year, typeChoice_); }
    const QString& year() const { return year_; }
    const QString& typeChoice() const { return typeChoice_; }
    // True when the register's view shows the current row of `t`.
    bool shows(const dbf::Table& t) const;
    // Rows shown (`num_recf`).
    qint64 count();

    void useNameOrder() { table_.setOrder(nameOrder_); }
    void useDateOrder() { table_.setOrder(dateOrder_); }

    // Seeks year + short name (the name cut to sixty characters) in the name order
    // as a prefix; on a miss, on the first row the rules name.
    bool seekName(const QString& year, const QString& shortName);
    bool seekName(const QString& yearAndName) { return seekName(yearAndName.left(4), yearAndName.mid(4)); }

    // True when the year holds, under the type choice, a row whose short name is
    // this one as a whole. The cursor stays on its row.
    bool holdsName(const QString& year, const QString& shortName);

    // The record numbers of the rows of the year whose code `takes` takes,
    // whatever the view shows; the cursor stays on its row.
    QList<qint64> rowsOf(const QString& year, const std::function<bool(const QString& cod)>& takes);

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
    void applyView();
    void clearView();
    void firstOfView();
    bool shownCode(QStringView cod) const { return !rules_.typeShows || rules_.typeShows(typeChoice_, cod); }

    QString dbfDir_;
    RegisterRules rules_;
    dbf::Table table_;
    int nameOrder_ = -1;
    int yearOrder_ = -1;
    int dateOrder_ = -1;
    int yearField_ = -1;
    int codField_ = -1;
    QString year_;
    QString typeChoice_;
};

} // namespace shared
