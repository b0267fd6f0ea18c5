#include "shared/org_register.h"

#include "shared/catalogue.h"
#include "shared/register_years.h"

#include "dbf/key_range.h"

#include <QFile>

namespace shared {

namespace {

QString yearIndex(const QString& dbfDir) { return Catalogue::indexFile(dbfDir, u"tmp2_all"); }
QString dateIndex(const QString& dbfDir) { return Catalogue::indexFile(dbfDir, u"tmp4_all"); }

} // namespace

OrgRegister::OrgRegister(QString dbfDir, RegisterRules rules)
    : dbfDir_(std::move(dbfDir))
    , rules_(std::move(rules))
    , typeChoice_(rules_.firstTypeChoice)
{
    open();
    table_.pack();
}

void OrgRegister::open()
{
    const Catalogue catalogue{dbfDir_, rules_.catalogue};
    if (rules_.rebuildNameIndex) {
        if (const CatalogueRow* row = catalogue.find(u"all_org2"))
            catalogue.rebuildIndex(*row);
    }
    table_ = catalogue.openTable(u"all_org2");
    nameOrder_ = table_.order();
    // Temporary orders are built afresh: an old file may describe another table.
    QFile::remove(yearIndex(dbfDir_));
    yearOrder_ = table_.openIndex(yearIndex(dbfDir_), QStringLiteral("year"), true);
    if (rules_.dateOrder) {
        QFile::remove(dateIndex(dbfDir_));
        dateOrder_ = table_.openIndex(dateIndex(dbfDir_), QStringLiteral("year+DTOS(date_in)+s_name"));
    }
    table_.setOrder(nameOrder_);
    yearField_ = table_.requireField(u"year");
    codField_ = table_.requireField(u"cod");
}

void OrgRegister::release()
{
    table_.close();
}

void OrgRegister::reopen(qint64 recno)
{
    const int order = table_.isOpen() ? table_.order() : nameOrder_;
    table_.close();
    open();
    table_.setOrder(order);
    if (!year_.isNull())
        applyView();
    if (recno <= 0 || !table_.goTo(recno))
        firstOfView();
}

OrgRegister::~OrgRegister()
{
    table_.close();
    QFile::remove(yearIndex(dbfDir_));
    if (rules_.dateOrder)
        QFile::remove(dateIndex(dbfDir_));
}

QStringList OrgRegister::years()
{
    clearView();
    const QStringList years = registerYears(table_, yearOrder_);
    if (!year_.isNull())
        applyView();
    return years;
}

void OrgRegister::setView(const QString& year, const QString& typeChoice)
{
    year_ = year;
    typeChoice_ = typeChoice;
    table_.setOrder(nameOrder_);
    applyView();
    firstOfView();
}

bool OrgRegister::shows(const dbf::Table& t) const
{
    return t.trimmedText(u"year") == year_ && shownCode(t.trimmedText(u"cod"));
}

qint64 OrgRegister::count()
{
    if (rules_.filtersTable)
        return table_.count();
    const qint64 recno = table_.recno();
    const qint64 n = dbf::KeyRange::ofParts(table_, {year_}).recnos().size();
    if (recno > 0)
        table_.goTo(recno);
    return n;
}

// Every order of the register begins with the year: the scope keeps walks and
// counts to the year's rows, and the filter decides among them (and alone in
// stored order).
void OrgRegister::applyView()
{
    if (!rules_.filtersTable)
        return;
    table_.setScope(year_);
    table_.setFilter([this](const dbf::Table& t) {
        return t.trimmedText(yearField_) == year_ && shownCode(t.trimmedText(codField_));
    });
}

void OrgRegister::clearView()
{
    if (!rules_.filtersTable)
        return;
    table_.setFilter({});
    table_.setScope(QString());
}

void OrgRegister::firstOfView()
{
    if (rules_.filtersTable || year_.isNull())
        table_.first();
    else
        dbf::KeyRange::ofParts(table_, {year_}).first();
}

bool OrgRegister::holdsName(const QString& year, const QString& shortName)
{
    const qint64 recno = table_.recno();
    clearView();
    if (rules_.filtersTable)
        table_.setFilter([this](const dbf::Table& t) { return shownCode(t.trimmedText(codField_)); });
    table_.setOrder(nameOrder_);
    // The name is a whole value of the key: "Больница" does not find "Больница №2".
    const bool found = dbf::KeyRange::ofParts(table_, {year, shortName}).first();
    applyView();
    if (recno > 0)
        table_.goTo(recno);
    return found;
}

QList<qint64> OrgRegister::rowsOf(const QString& year, const std::function<bool(const QString& cod)>& takes)
{
    const int order = table_.order();
    const qint64 recno = table_.recno();
    clearView();
    table_.setOrder(nameOrder_);
    QList<qint64> rows = dbf::KeyRange::ofParts(table_, {year}).recnos();
    rows.removeIf([&](qint64 row) {
        QString cod = table_.valueAt(row, codField_).toString();
        while (cod.endsWith(u' '))
            cod.chop(1);
        return !takes(cod);
    });
    table_.setOrder(order);
    if (!year_.isNull())
        applyView();
    if (recno > 0)
        table_.goTo(recno);
    return rows;
}

bool OrgRegister::seekName(const QString& year, const QString& shortName)
{
    table_.setOrder(nameOrder_);
    if (table_.seek((year + shortName).left(64)))
        return true;
    if (rules_.missGoesToYearSought)
        dbf::KeyRange::ofParts(table_, {year}).first();
    else
        table_.first();
    return false;
}

} // namespace shared
