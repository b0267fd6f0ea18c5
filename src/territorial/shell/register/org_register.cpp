#include "territorial/shell/register/org_register.h"

#include "dbf/key_range.h"
#include "shared/register_years.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/passport_rows.h"
#include "territorial/shell/register/type_choice.h"

#include <QFile>

namespace territorial {

namespace {

QString yearIndex(const QString& dbfDir) { return Catalogue::indexFile(dbfDir, u"tmp2_all"); }
QString dateIndex(const QString& dbfDir) { return Catalogue::indexFile(dbfDir, u"tmp4_all"); }

} // namespace

OrgRegister::OrgRegister(QString dbfDir)
    : dbfDir_(std::move(dbfDir))
    , typeChoice_(typeAll())
{
    open();
    table_.pack();
}

void OrgRegister::open()
{
    table_ = catalogueOf(dbfDir_).openTable(u"all_org2");
    nameOrder_ = table_.order();
    // Temporary orders are built afresh: an old file may describe another table.
    QFile::remove(yearIndex(dbfDir_));
    QFile::remove(dateIndex(dbfDir_));
    yearOrder_ = table_.openIndex(yearIndex(dbfDir_), QStringLiteral("year"), true);
    dateOrder_ = table_.openIndex(dateIndex(dbfDir_), QStringLiteral("year+DTOS(date_in)+s_name"));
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
        applyFilter();
    if (recno <= 0 || !table_.goTo(recno))
        table_.first();
}

OrgRegister::~OrgRegister()
{
    table_.close();
    QFile::remove(yearIndex(dbfDir_));
    QFile::remove(dateIndex(dbfDir_));
}

QStringList OrgRegister::years()
{
    clearView();
    const QStringList years = shared::registerYears(table_, yearOrder_);
    if (!year_.isNull())
        applyFilter();
    return years;
}

void OrgRegister::setView(const QString& year, const QString& typeChoice)
{
    year_ = year;
    typeChoice_ = typeChoice;
    table_.setOrder(nameOrder_);
    applyFilter();
    table_.first();
}

bool OrgRegister::shows(const dbf::Table& t) const
{
    return t.trimmedText(u"year") == year_ && typeChoiceShows(typeChoice_, t.trimmedText(u"cod"));
}

// Every order of the register begins with the year: the scope keeps walks and
// counts to the year's rows, and the filter decides among them (and alone in
// stored order).
void OrgRegister::applyFilter()
{
    table_.setScope(year_);
    table_.setFilter([this](const dbf::Table& t) {
        return t.trimmedText(yearField_) == year_ && typeChoiceShows(typeChoice_, t.trimmedText(codField_));
    });
}

void OrgRegister::clearView()
{
    table_.setFilter({});
    table_.setScope(QString());
}

bool OrgRegister::holdsName(const QString& year, const QString& shortName)
{
    clearView();
    table_.setFilter([this](const dbf::Table& t) { return typeChoiceShows(typeChoice_, t.trimmedText(codField_)); });
    table_.setOrder(nameOrder_);
    // The name is a whole value of the key: "Больница" does not find "Больница №2".
    const bool found = dbf::KeyRange::ofParts(table_, {year, shortName}).first();
    applyFilter();
    return found;
}

QList<qint64> OrgRegister::rowsOf(const QString& year, const std::function<bool(const QString& cod)>& takes)
{
    const int order = table_.order();
    clearView();
    table_.setOrder(nameOrder_);
    QList<qint64> rows = yearRows(table_, year);
    rows.removeIf([&](qint64 recno) { return !takes(codeAt(table_, recno)); });
    table_.setOrder(order);
    if (!year_.isNull())
        applyFilter();
    return rows;
}

qint64 OrgRegister::deleteRows(const QString& year, const std::function<bool(const QString& cod)>& takes)
{
    const qint64 current = table_.recno();
    QList<qint64> rows = rowsOf(year, takes);
    // The current row goes last, so that it stays current, as a deleted row does.
    if (rows.removeAll(current) > 0)
        rows.append(current);
    for (qint64 recno : std::as_const(rows)) {
        table_.goTo(recno);
        table_.deleteRow();
    }
    if (!rows.contains(current))
        table_.goTo(current);
    return rows.size();
}

bool OrgRegister::seekName(const QString& year, const QString& shortName)
{
    table_.setOrder(nameOrder_);
    if (table_.seek((year + shortName).left(64)))
        return true;
    table_.first();
    return false;
}

} // namespace territorial
