#pragma once

#include "dbf/table.h"

#include <QString>
#include <QStringList>

namespace organisation {

// The register table all_org2 as the register holds it: opened exclusively,
// packed, its index year+s_name built afresh, and a temporary order of years.
class OrgRegister {
public:
    explicit OrgRegister(QString dbfDir);
    // Closes the table and removes the temporary index.
    ~OrgRegister();
    OrgRegister(const OrgRegister&) = delete;
    OrgRegister& operator=(const OrgRegister&) = delete;

    dbf::Table& table() { return table_; }
    const QString& dbfDir() const { return dbfDir_; }

    bool isEmpty() const { return table_.recordCount() == 0; }
    // Every year once, ascending.
    QStringList years();
    // The rows shown: those of the year, in name order; on the first.
    void setYear(const QString& year);
    const QString& year() const { return year_; }
    int count();

    // Seeks year + short name (cut to 60) as a prefix; on the year's first row
    // when nothing matches.
    bool seekName(const QString& year, const QString& shortName);
    // True when the year holds a row whose short name is this one as a whole.
    bool holdsName(const QString& year, const QString& shortName);
    // Marks deleted the year's rows of this code; how many.
    qint64 deleteRows(const QString& year, const QString& cod);

    // Closes the table, so that its file can be replaced or cut back under it.
    void release();
    // Opens the table again as the file now is, in name order, on the row
    // `recno` (the year's first when it is gone).
    void reopen(qint64 recno);

    QString code() const { return table_.trimmedText(u"cod"); }
    QString shortName() const { return table_.trimmedText(u"s_name"); }
    bool archived() const { return table_.logical(u"arch"); }

private:
    void open();

    QString dbfDir_;
    dbf::Table table_;
    int nameOrder_ = -1;
    int yearOrder_ = -1;
    QString year_;
};

} // namespace organisation
