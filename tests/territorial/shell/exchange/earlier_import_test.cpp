/*
 * Feeds EarlierImport with ARJ archives in an older layout, which hold a card table, its memo file
 * and a staff table but no register table. The first test checks that card and staff arrive and
 * that a register row is made from the card. The second imports the same archive first, then
 * requires that a repeated, incomplete, ambiguous or unreadable archive leaves the tables
 * unchanged. run() writes the archive to one fixed scratch path and imports it from there.
 */
#include "exchange_fixture.h"

#include "territorial/shell/exchange/earlier_import.h"


using namespace exchange_test;
using territorial::exchange::EarlierImport;

namespace {

// The valid archive from which the refused ones are derived by changing one entry. Names are in
// upper case, and the conclusion text in p_8 is why COMMON needs its FPT file as well.
QMap<QString, QByteArray> earlierArchive()
{
    const TableFiles common = tableBytes(Installation::commonFields(),
        {row({{"year", QStringLiteral("2004")}, {"cod", QStringLiteral("05bXXcp00007")}, {"s_name", QStringLiteral("Комбинат")},
            {"p_8", QStringLiteral("Старое заключение")}})});
    return {
        {QStringLiteral("TMP/COMMON.DBF"), common.dbf},
        {QStringLiteral("TMP/COMMON.FPT"), common.fpt},
        {QStringLiteral("TMP/PERSON.DBF"),
            tableBytes(Installation::personFields(),
                {row({{"year", QStringLiteral("2004")}, {"cod", QStringLiteral("05bXXcp00007")}, {"num", QStringLiteral("00001")},
                    {"name", QStringLiteral("Кузнецов")}})})
                .dbf},
    };
}

class EarlierImportTest : public testing::Test {
protected:
    territorial::exchange::TransferImport::Result run(const QMap<QString, QByteArray>& entries)
    {
        // Each run writes to the same path, so an archive from an earlier run does not survive.
        makeArj(archive, entries);
        return EarlierImport(site.folder()).importArchive(archive);
    }

    Installation site;
    QTemporaryDir scratch;
    // Depends on scratch, which therefore has to be declared first.
    QString archive = scratch.filePath(QStringLiteral("old.arj"));
};

TEST_F(EarlierImportTest, TheEarlierArchiveArrivesWithARegisterRowFromTheCard)
{
    const auto result = run(earlierArchive());
    ASSERT_TRUE(result.outcome.done()) << result.outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(result.outcome.lines,
        (QStringList{QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Организация: Комбинат")}));
    // The archive has no all_org2 table, so name and code in this row can come from the card
    // alone.
    const auto reg = site.rowsOf(QStringLiteral("all_org2"));
    ASSERT_EQ(reg.size(), 1);
    EXPECT_EQ(reg[0].value(QStringLiteral("s_name")).toString(), QStringLiteral("Комбинат"));
    EXPECT_FALSE(reg[0].value(QStringLiteral("arch")).toBool());
    // Shows that the memo file was carried over along with the table that points into it.
    EXPECT_EQ(site.rowsOf(QStringLiteral("common"))[0].value(QStringLiteral("p_8")).toString(), QStringLiteral("Старое заключение"));
    EXPECT_EQ(site.rowsOf(QStringLiteral("person")).size(), 1);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(EarlierImportTest, RefusalsLeaveTheDatabaseAsItWas)
{
    // The first case needs this year and organisation to be present already. The other cases then
    // also run against tables that hold data worth keeping.
    ASSERT_TRUE(run(earlierArchive()).outcome.done());
    const QStringList foreign{QStringLiteral("Прием информации провести   Н Е Л Ь З Я! "), QString(),
        QStringLiteral("Выбран     С Т О Р О Н Н И Й    файл!")};
    auto noMemo = earlierArchive();
    noMemo.remove(QStringLiteral("TMP/COMMON.FPT"));
    auto doubled = earlierArchive();
    // A second PERSON.DBF under another folder. Unpacked by its own path it would overwrite the
    // live table, and unpacked without folders the two would collide.
    doubled.insert(QStringLiteral("DBF/PERSON.DBF"), "over the live table");
    auto otherCard = earlierArchive();
    // The new card has a code with a slash in it, while the staff row still belongs to
    // 05bXXcp00007. The memo file stays, so no entry is missing and the refusal must come from the
    // content.
    otherCard[QStringLiteral("TMP/COMMON.DBF")] = tableBytes(Installation::commonFields(),
        {row({{"year", QStringLiteral("2004")}, {"cod", QStringLiteral("05bXX/p0007")}})}).dbf;

    const std::pair<QMap<QString, QByteArray>, QStringList> cases[] = {
        {earlierArchive(),
            {QStringLiteral("Информация за 2004 год уже введена!"), QString(), QStringLiteral("Организация: Комбинат"), QString(),
                QStringLiteral("Для повторного ввода - удалите текущую информацию")}},
        {noMemo, foreign},
        {doubled, foreign},
        {otherCard, foreign},
    };
    for (const auto& [entries, lines] : cases)
        expectRefusal(site, lines, [&] { return run(entries).outcome; });

    // Overwrites the archive left by the last case with plain text. Truncate makes sure that none
    // of its bytes remain behind the junk.
    QFile junk(archive);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("not an arj archive");
    // Flushes the text to disk before the importer opens the file.
    junk.close();
    const auto before = site.snapshot();
    // Called directly, since run() would first write a proper archive over the junk.
    EXPECT_EQ(EarlierImport(site.folder()).importArchive(archive).outcome.lines,
        (QStringList{QStringLiteral("Прием   информации  НЕВОЗМОЖЕН!"), QString(), QStringLiteral("Файл содержит ошибки(испорчена).")}));
    EXPECT_EQ(site.snapshot(), before);
}

} // namespace
