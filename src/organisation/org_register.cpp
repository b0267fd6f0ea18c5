#include "organisation/org_register.h"

#include "organisation/catalogue.h"

#include "shared/register_years.h"

#include "dbf/key_range.h"

#include <QFile>

namespace organisation {

namespace {

QString yearIndex(const QString& dbfDir) { return shared::Catalogue::indexFile(dbfDir, u"tmp2_all"); }

dbf::Table openRegister(const QString& dbfDir)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    if (const shared::CatalogueRow* row = catalogue.find(u"all_org2"))
        catalogue.rebuildIndex(*row);
    return catalogue.openTable(u"all_org2");
}

} // namespace

OrgRegister::OrgRegister(QString dbfDir)
    : dbfDir_(std::move(dbfDir))
{
    open();
    table_.pack();
}

void OrgRegister::open()
{
    table_ = openRegister(dbfDir_);
    nameOrder_ = table_.order();
    QFile::remove(yearIndex(dbfDir_));
    yearOrder_ = table_.openIndex(yearIndex(dbfDir_), QStringLiteral("year"), true);
    table_.setOrder(nameOrder_);
}

void OrgRegister::release()
{
    table_.close();
}

void OrgRegister::reopen(qint64 recno)
{
    table_.close();
    open();
    if (recno > 0 && table_.goTo(recno))
        return;
    if (!year_.isNull())
        dbf::KeyRange::ofParts(table_, {year_}).first();
    else
        table_.first();
}

OrgRegister::~OrgRegister()
{
    table_.close();
    QFile::remove(yearIndex(dbfDir_));
}

QStringList OrgRegister::years()
{
    return shared::registerYears(table_, yearOrder_);
}

void OrgRegister::setYear(const QString& year)
{
    year_ = year;
    table_.setOrder(nameOrder_);
    dbf::KeyRange::ofParts(table_, {year_}).first();
}

int OrgRegister::count()
{
    const qint64 recno = table_.recno();
    const int n = int(dbf::KeyRange::ofParts(table_, {year_}).recnos().size());
    if (recno > 0)
        table_.goTo(recno);
    return n;
}

bool OrgRegister::seekName(const QString& year, const QString& shortName)
{
    table_.setOrder(nameOrder_);
    if (table_.seek((year + shortName).left(64)))
        return true;
    dbf::KeyRange::ofParts(table_, {year}).first();
    return false;
}

bool OrgRegister::holdsName(const QString& year, const QString& shortName)
{
    const qint64 recno = table_.recno();
    // A whole value of the key: "Больница" does not find "Больница №2".
    const bool found = dbf::KeyRange::ofParts(table_, {year, shortName}).first();
    if (recno > 0)
        table_.goTo(recno);
    return found;
}

qint64 OrgRegister::deleteRows(const QString& year, const QString& cod)
{
    qint64 deleted = 0;
    dbf::KeyRange::ofParts(table_, {year}).forEach([&](dbf::Table& t) {
        if (t.trimmedText(u"cod") == cod) {
            t.deleteRow();
            ++deleted;
        }
    });
    return deleted;
}

} // namespace organisation
