/*
 * Runs TransferWriter against a small installation filled by the fixture, then looks inside the
 * archives it leaves to see which tables and rows went in. Each test opens the register all_org2
 * itself and hands it over together with a key or a year, because the register's current row and
 * filter must not decide what is exported. Results are checked from two sides: the Outcome's kind
 * and lines, and the files in archive and tmp. The order of the fixture's rows and the code it
 * uses twice are part of the expectations, so a change in SetUp shifts the counts and record
 * numbers below.
 */
#include "exchange_fixture.h"

#include "territorial/shell/exchange/transfer_writer.h"

using namespace exchange_test;
using territorial::exchange::PassportKey;
using territorial::exchange::TransferWriter;

namespace {

class TransferWriterTest : public testing::Test {
protected:
    // The 2008 passport has the same code as the first one of 2007, so an export that selected by
    // code alone would carry two rows where the tests expect one. The factory 05bXWcp00003 is
    // given no staff, which the test of left-out staff tables relies on.
    void SetUp() override
    {
        const QString code = QStringLiteral("123450");
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00012"), QStringLiteral("Больница"), {},
            QStringLiteral("Заключение"));
        site.addStaff(QStringLiteral("2007"), QStringLiteral("05bXWmp00012"), QStringLiteral("00001"),
            QStringLiteral("Иванов Иван"), QStringLiteral("11223344595"), &code);
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00003"), QStringLiteral("Завод"));
        site.addPassport(QStringLiteral("2008"), QStringLiteral("05bXWmp00012"), QStringLiteral("Больница"));
        site.addStaff(QStringLiteral("2008"), QStringLiteral("05bXWmp00012"), QStringLiteral("00001"),
            QStringLiteral("Иванов Иван"), QStringLiteral("11223344595"));
    }

    Installation site;
};

TEST_F(TransferWriterTest, PassportArchiveHoldsThePassportsRowsOnly)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    // Row 2 is the factory, not the hospital being exported: the rows must come from the key, and
    // the register must stand on row 2 again afterwards.
    all_org2.goTo(2);
    const Outcome outcome = TransferWriter(site.folder(), site.archiver())
                                .writePassport({QStringLiteral("2007"), QStringLiteral("05bXWmp00012")}, all_org2);
    ASSERT_TRUE(outcome.done()) << outcome.lines.join(u'|').toStdString();
    // The archive name is put together from the key: 2007 gives 07, the sixth character of
    // 05bXWmp00012 gives m and its last four digits give 0012, hence p07m0012.7z.
    EXPECT_EQ(outcome.lines,
        (QStringList{QStringLiteral("Файл передачи информации с именем:"), QString(), QStringLiteral("archive/p07m0012.7z"),
            QString(), QStringLiteral("успешно создан!")}));
    EXPECT_EQ(all_org2.recno(), 2);
    all_org2.close();

    const QString archive = site.file(QStringLiteral("archive/p07m0012.7z"));
    // The register is stored as All_Org2.dbf but is asked for below in lower case, so taking files
    // out must not depend on the case of the entry name.
    EXPECT_EQ(archiveEntries(archive),
        (QStringList{QStringLiteral("tmp/All_Org2.dbf"), QStringLiteral("tmp/common.dbf"), QStringLiteral("tmp/common.fpt"),
            QStringLiteral("tmp/pers_1.dbf"), QStringLiteral("tmp/person.dbf"), QStringLiteral("tmp/serv.dbf"),
            QStringLiteral("tmp/serv_c.dbf")}));
    EXPECT_TRUE(site.tmpEntries().isEmpty());
    // This reads the installation's own serv, not the packed copy. A passport export is expected
    // to leave 0 in inf1 and a year export 1.
    EXPECT_EQ(site.rowsOf(QStringLiteral("serv")).first().value(QStringLiteral("inf1")).toString(), QStringLiteral("0"));

    // Unpack the archive the way a reader would and look at the rows.
    QTemporaryDir out;
    // common.fpt has to come out beside common.dbf, because the memo fields of the table are kept
    // in it.
    takeFromArchive(archive, QStringLiteral("tmp"),
        {QStringLiteral("common.dbf"), QStringLiteral("common.fpt"), QStringLiteral("person.dbf"), QStringLiteral("all_org2.dbf")},
        out.path());
    const auto common = Installation::rows(out.filePath(QStringLiteral("common.dbf")));
    // One row of the three passports: neither the other passport of 2007 nor the same code in 2008
    // may slip in.
    ASSERT_EQ(common.size(), 1);
    EXPECT_EQ(common[0].value(QStringLiteral("p_8")).toString(), QStringLiteral("Заключение"));
    EXPECT_EQ(Installation::rows(out.filePath(QStringLiteral("person.dbf"))).size(), 1);
    const auto reg = Installation::rows(out.filePath(QStringLiteral("all_org2.dbf")));
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg[0].value(QStringLiteral("cod")).toString(), QStringLiteral("05bXWmp00012"));
}

TEST_F(TransferWriterTest, PassportWithoutStaffLeavesTheStaffTablesOut)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    ASSERT_TRUE(TransferWriter(site.folder(), site.archiver())
                    .writePassport({QStringLiteral("2007"), QStringLiteral("05bXWcp00003")}, all_org2)
                    .done());
    const QStringList entries = archiveEntries(site.file(QStringLiteral("archive/p07c0003.7z")));
    EXPECT_FALSE(entries.contains(QStringLiteral("tmp/person.dbf")));
    EXPECT_FALSE(entries.contains(QStringLiteral("tmp/pers_1.dbf")));
    // Guards the two checks above, which an empty or unreadable entry list would also satisfy.
    EXPECT_TRUE(entries.contains(QStringLiteral("tmp/common.dbf")));
}

TEST_F(TransferWriterTest, YearArchiveTakesEveryPassportOfTheYearWhateverTheRegisterShows)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    // The filter shows codes with m in the sixth place, so it hides the factory 05bXWcp00003,
    // whose sixth character is c. The year export still has to include it.
    all_org2.setFilter([](const dbf::Table& t) { return t.text(u"cod").mid(5, 1) == u"m"; });
    const Outcome outcome = TransferWriter(site.folder(), site.archiver()).writeYear(QStringLiteral("2007"), all_org2);
    ASSERT_TRUE(outcome.done()) << outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(outcome.lines.last(), QStringLiteral("за 2007 год успешно создан!"));
    all_org2.close();

    QTemporaryDir out;
    const QString archive = site.file(QStringLiteral("archive/pc_2007.7z"));
    takeFromArchive(archive, QStringLiteral("tmp"),
        {QStringLiteral("all_org2.dbf"), QStringLiteral("common.dbf"), QStringLiteral("common.fpt"), QStringLiteral("serv.dbf")},
        out.path());
    // Two is the hospital and the factory of 2007. One would mean that the register's filter had
    // leaked into the export, three that the year was ignored.
    EXPECT_EQ(Installation::rows(out.filePath(QStringLiteral("all_org2.dbf"))).size(), 2);
    EXPECT_EQ(Installation::rows(out.filePath(QStringLiteral("common.dbf"))).size(), 2);
    // The mark of a year export is checked in the packed serv and then in the installation's own
    // table, as both must hold 1.
    EXPECT_EQ(Installation::rows(out.filePath(QStringLiteral("serv.dbf"))).first().value(QStringLiteral("inf1")).toString(),
        QStringLiteral("1"));
    EXPECT_EQ(site.rowsOf(QStringLiteral("serv")).first().value(QStringLiteral("inf1")).toString(), QStringLiteral("1"));
}

TEST_F(TransferWriterTest, ASecondExportReplacesTheFirst)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    const TransferWriter writer(site.folder(), site.archiver());
    const PassportKey key{QStringLiteral("2007"), QStringLiteral("05bXWcp00003")};
    ASSERT_TRUE(writer.writePassport(key, all_org2).done());
    all_org2.close();
    {
        dbf::Table common = dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"));
        // Row 2 of common is the factory, the second passport added in SetUp and the one the key
        // names. The block ends the table object's life before the second export reads the file.
        common.goTo(2);
        common.setValue(u"s_name", QStringLiteral("Новое имя"));
    }
    all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    ASSERT_TRUE(writer.writePassport(key, all_org2).done());
    QTemporaryDir out;
    takeFromArchive(site.file(QStringLiteral("archive/p07c0003.7z")), QStringLiteral("tmp"),
        {QStringLiteral("common.dbf"), QStringLiteral("common.fpt")}, out.path());
    const auto common = Installation::rows(out.filePath(QStringLiteral("common.dbf")));
    // A second row here, or the old name below, would mean that the new export was added to the
    // first archive or lost behind it.
    ASSERT_EQ(common.size(), 1);
    EXPECT_EQ(common[0].value(QStringLiteral("s_name")).toString(), QStringLiteral("Новое имя"));
}

TEST_F(TransferWriterTest, AFailingArchiverIsReportedAndKeepsTheOldArchive)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    const PassportKey key{QStringLiteral("2007"), QStringLiteral("05bXWcp00003")};
    ASSERT_TRUE(TransferWriter(site.folder(), site.archiver()).writePassport(key, all_org2).done());
    // The bytes of a good archive are kept so that the failed run can be compared with them
    // exactly, not just by the file still being there.
    const QByteArray before = fileBytes(site.file(QStringLiteral("archive/p07c0003.7z")));

    // /bin/false ignores its arguments and exits with a non-zero code, so the archiver fails
    // without producing anything. The writer must then report the failure, leave the earlier
    // archive alone and still clear tmp.
    const Outcome outcome
        = TransferWriter(site.folder(), kit::Archiver(site.folder(), QStringLiteral("/bin/false"))).writePassport(key, all_org2);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(outcome.lines.first(), QStringLiteral("Файл передачи информации НЕ создан!"));
    EXPECT_EQ(fileBytes(site.file(QStringLiteral("archive/p07c0003.7z"))), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(TransferWriterTest, AKeyOfAnotherFormNeverReachesAFileName)
{
    dbf::Table all_org2 = dbf::Table::open(site.dbf() + QStringLiteral("/all_org2.dbf"));
    // Put through the usual naming, this code would give p07/0012.7z, since its sixth character is
    // a slash, and the name would turn into a path. The key has to be refused before a name is
    // built, so archive stays empty.
    const Outcome outcome = TransferWriter(site.folder(), site.archiver())
                                .writePassport({QStringLiteral("2007"), QStringLiteral("../../x/p0012")}, all_org2);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Failed);
    EXPECT_TRUE(QDir(site.file(QStringLiteral("archive"))).isEmpty());
}

} // namespace
