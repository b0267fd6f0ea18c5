/*
 * Builds a small dbf folder in a temporary directory and gives tests ways to add, read and re-flag
 * rows in it. SetUp has to run first, because it creates the tables that the other methods open by
 * name. Nothing but the folder is shared between calls: each helper opens its table anew from the
 * path, so what one call wrote is read back from disk by the next. The catalogue f_tableD is an
 * ordinary table here, and a test changes what it says about another table through
 * setCatalogueFlags.
 */
#include "register_fixture.h"

#include <QDir>

namespace territorial::test {

namespace {

using dbf::Field;

// Each entry gives a name, a dBase type letter and a width, with a fourth number for decimals
// where there are any: col_a is 12 wide with 6 digits after the point.
QList<Field> commonFields()
{
    QList<Field> f{{QStringLiteral("year"), 'C', 4},       {QStringLiteral("cod"), 'C', 12},
                   {QStringLiteral("arch"), 'L', 1},       {QStringLiteral("name"), 'C', 120},
                   {QStringLiteral("s_name"), 'C', 60},    {QStringLiteral("type"), 'C', 40},
                   {QStringLiteral("region"), 'C', 60},    {QStringLiteral("district"), 'C', 60},
                   {QStringLiteral("city"), 'C', 60},      {QStringLiteral("phone"), 'C', 30},
                   {QStringLiteral("fax"), 'C', 30},       {QStringLiteral("okdp"), 'C', 20},
                   {QStringLiteral("post_ch"), 'C', 60},   {QStringLiteral("post_doc"), 'C', 120},
                   {QStringLiteral("name_doc"), 'C', 60},  {QStringLiteral("pers_a"), 'N', 6},
                   {QStringLiteral("pers_b"), 'N', 6},     {QStringLiteral("col_a"), 'N', 12, 6},
                   {QStringLiteral("col_b"), 'N', 12, 6},  {QStringLiteral("num_ext"), 'N', 3},
                   {QStringLiteral("num_int"), 'N', 3},    {QStringLiteral("p_8"), 'M', 10},
                   {QStringLiteral("limv_yn"), 'L', 1},    {QStringLiteral("lims_yn"), 'L', 1},
                   {QStringLiteral("sz_yn"), 'L', 1},      {QStringLiteral("oz_yn"), 'L', 1}};
    // Seven bands, counted from 1, give fourteen more numeric fields in pairs: prs_a1, prs_b1,
    // prs_a2, prs_b2 and so on to prs_b7.
    for (int band = 1; band <= 7; ++band) {
        f.append({QStringLiteral("prs_a%1").arg(band), 'N', 6});
        f.append({QStringLiteral("prs_b%1").arg(band), 'N', 6});
    }
    return f;
}

// The year, cod, s_name and arch fields have the same types and widths as in commonFields, so
// addPassport can write the same values to both tables.
QList<Field> registerFields()
{
    return {{QStringLiteral("year"), 'C', 4},
            {QStringLiteral("cod"), 'C', 12},
            {QStringLiteral("s_name"), 'C', 60},
            {QStringLiteral("arch"), 'L', 1},
            {QStringLiteral("date_in"), 'D', 8}};
}

QList<Field> catalogueFields()
{
    return {{QStringLiteral("file_n"), 'C', 10}, {QStringLiteral("file_e"), 'C', 3},
            {QStringLiteral("file_i"), 'C', 60}, {QStringLiteral("copy_o"), 'L', 1},
            {QStringLiteral("exp_o"), 'L', 1},   {QStringLiteral("in_o"), 'L', 1},
            {QStringLiteral("del_o"), 'L', 1},   {QStringLiteral("del_d"), 'L', 1}};
}

// Only five of the eight catalogue fields are given; exp_o, in_o and del_d stay out of the map and
// hold whatever an appended row has by default.
QVariantMap catalogueRow(const QString& name, const QString& key, bool copy, bool del)
{
    return {{QStringLiteral("file_n"), name}, {QStringLiteral("file_e"), QStringLiteral("dbf")},
            {QStringLiteral("file_i"), key},  {QStringLiteral("copy_o"), copy},
            {QStringLiteral("del_o"), del}};
}

} // namespace

// The string is built on the first call and lives until the program ends, so callers may hold on
// to the reference.
const QString& RegisterFixture::installation()
{
    static const QString code = QStringLiteral("05bXW");
    return code;
}

void RegisterFixture::SetUp()
{
    // A fatal failure here leaves SetUp at once, and the test body is then not run, so no test
    // works on a folder that was never made.
    ASSERT_TRUE(dir_.isValid());
    // The folder must exist before the tables are created, because path() points into it.
    QDir(dir_.path()).mkpath(QStringLiteral("dbf"));
    QDir(dir_.path()).mkpath(QStringLiteral("wrk"));
    dbf::Table::create(path(QStringLiteral("common")), commonFields());
    dbf::Table::create(path(QStringLiteral("all_org2")), registerFields());
    dbf::Table::create(path(QStringLiteral("person")),
                       {{QStringLiteral("year"), 'C', 4},
                        {QStringLiteral("cod"), 'C', 12},
                        {QStringLiteral("num"), 'C', 5},
                        {QStringLiteral("fam"), 'C', 30},
                        {QStringLiteral("note"), 'M', 10}});
    dbf::Table::create(path(QStringLiteral("w_type")), {{QStringLiteral("year"), 'C', 4},
                                                        {QStringLiteral("cod"), 'C', 12},
                                                        {QStringLiteral("type"), 'C', 60}});
    // This table stays empty and has no row in the catalogue. Its cod is 5 wide, just enough for
    // the value of installation(), while cod in the passport tables is 12 wide.
    dbf::Table::create(path(QStringLiteral("serv_c")),
                       {{QStringLiteral("cod"), 'C', 5},
                        {QStringLiteral("region"), 'C', 60},
                        {QStringLiteral("district"), 'C', 60},
                        {QStringLiteral("city"), 'C', 60},
                        {QStringLiteral("cod_phone"), 'C', 10},
                        {QStringLiteral("post_doc"), 'C', 120},
                        {QStringLiteral("name_doc"), 'C', 60},
                        {QStringLiteral("zakl"), 'C', 120}});
    // The catalogue lists itself in its first row, with an empty key and both flags off, so code
    // that walks it also meets a row that has no index key.
    dbf::Table catalogue = dbf::Table::create(path(QStringLiteral("f_tableD")), catalogueFields());
    catalogue.append(catalogueRow(QStringLiteral("f_tableD"), QString(), false, false));
    // The register row is deleted with a passport but not copied, unlike the card in common, which
    // has both flags on.
    catalogue.append(catalogueRow(QStringLiteral("all_org2"), QStringLiteral("year+s_name"), false, true));
    catalogue.append(catalogueRow(QStringLiteral("common"), QStringLiteral("year+cod"), true, true));
    catalogue.append(catalogueRow(QStringLiteral("person"), QStringLiteral("year+cod+num"), true, true));
    catalogue.append(catalogueRow(QStringLiteral("w_type"), QStringLiteral("year+cod"), false, false));
}

// Both rows get the same year and cod, which is how passportRows finds them again. The entry date
// is always 1 March 2007, so results do not depend on the day of the run. Rows in person or w_type
// have to be added separately with addRow.
void RegisterFixture::addPassport(const QString& year, const QString& cod, const QString& shortName, bool archived)
{
    addRow(QStringLiteral("all_org2"), {{QStringLiteral("year"), year},
                                        {QStringLiteral("cod"), cod},
                                        {QStringLiteral("s_name"), shortName},
                                        {QStringLiteral("arch"), archived},
                                        {QStringLiteral("date_in"), QDate(2007, 3, 1)}});
    addRow(QStringLiteral("common"), {{QStringLiteral("year"), year},
                                      {QStringLiteral("cod"), cod},
                                      {QStringLiteral("s_name"), shortName},
                                      {QStringLiteral("arch"), archived}});
}

// The table is named without folder or extension and must be one that SetUp created.
void RegisterFixture::addRow(const QString& table, const QVariantMap& values)
{
    dbf::Table t = dbf::Table::open(path(table));
    t.append(values);
}

QList<QVariantMap> RegisterFixture::rows(const QString& table, const dbf::Table::Condition& condition) const
{
    dbf::Table t = dbf::Table::open(path(table));
    QList<QVariantMap> result;
    for (bool ok = t.first(); ok; ok = t.next()) {
        // An empty condition, the default, takes every row; it is tested first so that it is never
        // called. A given condition sees the table standing on the current record, not a map.
        if (!condition || condition(t))
            result.append(t.record());
    }
    return result;
}

QList<QVariantMap> RegisterFixture::passportRows(const QString& table, const QString& year, const QString& cod) const
{
    // Fields have a fixed width, so a short code is stored with blanks after it and has to be
    // compared trimmed. The table asked for needs both a year and a cod field, which serv_c does
    // not have.
    return rows(table, [&](const dbf::Table& t) {
        return t.trimmedText(u"year") == year && t.trimmedText(u"cod") == cod;
    });
}

// Both flags are written together, so a caller that wants to change one must pass the present
// value of the other: person starts with both on, and (true, false) turns off its deletion alone.
// A name that matches no row changes nothing and gives no error.
void RegisterFixture::setCatalogueFlags(const QString& table, bool copy, bool del)
{
    dbf::Table t = dbf::Table::open(path(QStringLiteral("f_tableD")));
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (t.trimmedText(u"file_n") == table) {
            t.setValue(u"copy_o", copy);
            t.setValue(u"del_o", del);
        }
    }
}

} // namespace territorial::test
