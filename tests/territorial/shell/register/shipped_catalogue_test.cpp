#include "mkdata/data_folder.h"
#include "territorial/shell/register/catalogue_entry.h"

#include "dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// A deleted passport must leave no rows behind: its code is handed out again.
TEST(ShippedCatalogue, EveryTableOfPassportRowsGoesWithADeletedPassport)
{
    QTemporaryDir dir;
    const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
    mkdata::buildDbfFolder({source + QStringLiteral("/data/common"), source + QStringLiteral("/data/territorial")},
                           dir.path());
    int passportTables = 0;
    for (const CatalogueEntry& e : CatalogueEntry::read(dir.path())) {
        if (e.ext.compare(u"dbf", Qt::CaseInsensitive) != 0 || e.name.startsWith(u"f_table", Qt::CaseInsensitive))
            continue;
        const dbf::Table t = dbf::Table::open(dir.path() + u'/' + e.name + QStringLiteral(".dbf"));
        if (t.fieldIndex(u"year") < 0 || t.fieldIndex(u"cod") < 0 || e.names(u"Org2_p"))
            continue;
        SCOPED_TRACE(e.name.toStdString());
        ++passportTables;
        EXPECT_TRUE(e.del);
        // The copy writes the register row itself, and adjusts the copied card.
        if (e.names(u"all_org2") || e.names(u"common")) {
            EXPECT_EQ(e.copy, e.names(u"common")) << "copy flag";
        }
    }
    EXPECT_GE(passportTables, 2);
}

} // namespace
} // namespace territorial::test
