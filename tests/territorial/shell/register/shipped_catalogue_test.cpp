#include "mkdata/data_folder.h"
#include "mkdata/shipped_layout.h"
#include "territorial/shell/catalogue.h"

#include "dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// A deleted passport must leave no rows behind: its code is handed out again.
TEST(ShippedCatalogue, EveryTableOfPassportRowsGoesWithADeletedPassport)
{
    QTemporaryDir dir;
    mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Territorial), dir.path());
    int passportTables = 0;
    for (const shared::CatalogueRow& e : readCatalogue(dir.path())) {
        if (e.file_e.compare(u"dbf", Qt::CaseInsensitive) != 0 || e.file_n.startsWith(u"f_table", Qt::CaseInsensitive))
            continue;
        const dbf::Table t = dbf::Table::open(dir.path() + u'/' + e.file_n + QStringLiteral(".dbf"));
        // Print tables carry a passport's fields but are no rows of one.
        static const QStringList printTables{
            QStringLiteral("Org2_p"),   QStringLiteral("dos3_0p"),  QStringLiteral("person_p"), QStringLiteral("licenc_p"),
            QStringLiteral("san_pspp"), QStringLiteral("w_typep"),  QStringLiteral("w_activp"), QStringLiteral("w_equipp"),
            QStringLiteral("accidenp"), QStringLiteral("met_dp"),   QStringLiteral("lim_vp"),   QStringLiteral("lim_sp"),
            QStringLiteral("san_zonp"), QStringLiteral("obs_zn1p"), QStringLiteral("obs_zn2p"), QStringLiteral("dose_cp"),
            QStringLiteral("w_clip"),   QStringLiteral("w_opip"),   QStringLiteral("dos3_1p"),  QStringLiteral("dos3_2p")};
        if (t.fieldIndex(u"year") < 0 || t.fieldIndex(u"cod") < 0 || printTables.contains(e.file_n, Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(e.file_n.toStdString());
        ++passportTables;
        EXPECT_TRUE(e.del_o);
        // The copy writes the register row itself, and adjusts the copied card.
        if (e.named(u"all_org2") || e.named(u"common")) {
            EXPECT_EQ(e.copy_o, e.named(u"common")) << "copy flag";
        }
        // The deletion and the copy reach a passport's rows through the key: it
        // must begin with the year and the code (the register's with the year).
        const QString key = e.file_i.toLower().remove(u' ');
        if (e.named(u"all_org2"))
            EXPECT_TRUE(key.startsWith(u"year+")) << key.toStdString();
        else
            EXPECT_TRUE(key == u"year+cod" || key.startsWith(u"year+cod+")) << key.toStdString();
    }
    EXPECT_GE(passportTables, 2);
}

} // namespace
} // namespace territorial::test
