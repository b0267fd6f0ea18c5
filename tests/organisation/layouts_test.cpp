#include "org_folder.h"

#include "organisation/catalogue.h"

#include "mkdata/table_text.h"

#include "dbf/table.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using org_testing::OrgFolder;

// A table both programs have keeps each field it shares with the other
// program's layout: same type, width and decimals.
TEST(SharedLayouts, NoFieldNameHasTwoTypesOrWidths)
{
    const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
    QMap<QString, QList<QPair<QString, mkdata::TableText>>> byTable;
    for (const char* folder : {"data/common", "data/territorial", "data/organisation"}) {
        const QDir dir(source + u'/' + QString::fromLatin1(folder));
        for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.tbl")}, QDir::Files))
            byTable[f.baseName().toLower()].append({QString::fromLatin1(folder), mkdata::readTableText(f.filePath())});
    }
    int compared = 0;
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        const auto& layouts = it.value();
        for (qsizetype a = 0; a < layouts.size(); ++a) {
            for (qsizetype b = a + 1; b < layouts.size(); ++b) {
                for (const dbf::Field& x : layouts[a].second.fields) {
                    for (const dbf::Field& y : layouts[b].second.fields) {
                        if (x.name.compare(y.name, Qt::CaseInsensitive) != 0)
                            continue;
                        ++compared;
                        EXPECT_TRUE(x.type == y.type && x.width == y.width && x.decimals == y.decimals)
                            << it.key().toStdString() << '.' << x.name.toStdString() << ": "
                            << layouts[a].first.toStdString() << " and " << layouts[b].first.toStdString();
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 20); // common, all_org2 and serv_c are compared at least
}

TEST(ShippedCatalogue, ListsEveryShippedTableWithTheAgreedKeysAndFlags)
{
    const OrgFolder f;
    const shared::Catalogue catalogue = organisation::catalogueOf(f.dbf());
    QStringList listed;
    for (const shared::CatalogueRow& row : catalogue.rows()) {
        listed.append((row.file_n + u'.' + row.file_e).toLower());
        EXPECT_TRUE(QFileInfo::exists(f.file(row.file_n + u'.' + row.file_e))) << row.file_n.toStdString();
        if (row.file_e == u"dbf") {
            EXPECT_EQ(row.file_n, row.file_n.toLower()) << "table files are lower case";
        }
        if (row.exp_o || row.del_o) {
            dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(f.dbf(), row.file_n));
            EXPECT_GE(t.fieldIndex(u"year"), 0) << row.file_n.toStdString();
            EXPECT_GE(t.fieldIndex(u"cod"), 0) << row.file_n.toStdString();
        }
        if (row.hasKey()) { // every key works on its table
            EXPECT_NO_THROW(catalogue.rebuildIndex(row)) << row.file_n.toStdString();
        }
    }
    // A shipped template that is not listed would go missing unnoticed by the start check.
    for (const QString& file : QDir(f.dbf()).entryList({QStringLiteral("*.dbf"), QStringLiteral("*.sab")}))
        EXPECT_TRUE(listed.contains(file.toLower())) << file.toStdString();

    struct { const char16_t* name; const char* key; bool exp_o; bool del_o; } expected[] = {
        {u"all_org2", "year+s_name", false, true}, {u"common", "year+cod", true, true},
        {u"person", "year+cod+name", true, true}, {u"person_a", "year+cod+name", false, true},
        {u"pers_1", "year+cod+num", true, true}, {u"per_dose", "year+cod", true, true},
        {u"idk_ext", "year+cod+num", true, true}, {u"idk_int", "year+cod+num", true, true},
        {u"srf", "ind_t", false, false}, {u"serv", "", false, false}, {u"serv_c", "", false, false},
    };
    for (const auto& e : expected) {
        const shared::CatalogueRow* row = catalogue.find(e.name);
        ASSERT_TRUE(row) << QString::fromUtf16(e.name).toStdString();
        EXPECT_EQ(row->file_i, QString::fromLatin1(e.key));
        EXPECT_EQ(row->exp_o, e.exp_o) << QString::fromUtf16(e.name).toStdString();
        EXPECT_EQ(row->del_o, e.del_o) << QString::fromUtf16(e.name).toStdString();
    }
    // The report templates of the forms hub, the passport dose table, the staff summary and the checks.
    for (const char16_t* report : {u"f1_Dos1p", u"f2_Dos1p", u"F1_Psp", u"Pr_Pers1", u"comm_err", u"pers_err",
                                   u"cods_err", u"dos_err", u"dos1_err"}) {
        const auto& rows = catalogue.rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const shared::CatalogueRow& r) {
            return r.file_n == QStringView(report) && r.file_e == u"sab";
        });
        ASSERT_NE(row, rows.end()) << QString::fromUtf16(report).toStdString();
        EXPECT_FALSE(row->hasKey() || row->exp_o || row->del_o) << QString::fromUtf16(report).toStdString();
    }
    // The transfer archive carries table files only.
    dbf::Table common = dbf::Table::open(shared::Catalogue::tableFile(f.dbf(), u"common"));
    for (const dbf::Field& field : common.fields())
        EXPECT_NE(field.type, 'M') << field.name.toStdString();
    dbf::Table reg = dbf::Table::open(shared::Catalogue::tableFile(f.dbf(), u"all_org2"));
    EXPECT_LT(reg.fieldIndex(u"date_in"), 0);
}

} // namespace
