/*
 * Tests the check of three codes, the OKPO code on the card and the insurance number and
 * profession code of staff, on stored tables and on tables inside an archive. Both ways write
 * refused rows to comm_err, pers_err and cods_err and return CheckCounts in that order, from which
 * the print templates of the non-empty lists follow. CodeCheck::checkYear also rewrites accepted
 * staff codes in the stored tables, while ArchiveTest may change nothing but the three lists. The
 * last test joins the parts: one installation writes archives, and another tests them and refuses
 * to import them.
 */
#include "exchange_fixture.h"

#include "territorial/shell/exchange/archive_test.h"
#include "territorial/shell/exchange/code_check.h"
#include "territorial/shell/exchange/transfer_import.h"
#include "territorial/shell/exchange/transfer_writer.h"

using namespace exchange_test;
using territorial::exchange::ArchiveTest;
using territorial::exchange::CheckCounts;
using territorial::exchange::CodeCheck;
using territorial::exchange::TransferImport;
using territorial::exchange::TransferWriter;

namespace {

// A field missing from the row also gives an empty string, because value() then returns an invalid
// variant.
QString text(const QVariantMap& row, const char* field) { return row.value(QString::fromLatin1(field)).toString(); }

// Two years of data. 2007 holds two refused values of each kind among accepted ones, and 2005 has
// one refused OKPO code, so a check that mixes up the years shows in the counts.
class CodeCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        const QString valid = QStringLiteral("123450");
        // Reduces to 123450 once the dash and the backslash are dropped, so it must be accepted
        // and stored in the short form.
        const QString dashed = QStringLiteral("12345-0\\");
        const QString empty;
        const QString bad = QStringLiteral("500005");
        // Passport codes out of stored order: the OKPO list follows the code.
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00002"), QStringLiteral("Больница"), QStringLiteral("1234567890"));
        // By the usual OKPO rule the first seven digits are weighted 1 to 7: 1+4+9+16+25+36+49 =
        // 140, and 140 mod 11 = 8. So 12345678 passes and this number, ending in 9, does not.
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), QStringLiteral("12345679"));
        site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00002"), QStringLiteral("Порт"), QStringLiteral("12345678"));
        site.addPassport(QStringLiteral("2005"), QStringLiteral("05bXWcp00001"), QStringLiteral("Старый"), QStringLiteral("1"));
        const QString m = QStringLiteral("05bXWmp00002");
        // The number passes the usual control sum: its first nine digits weighted 9 down to 1 give
        // 95, which matches the last two digits.
        site.addStaff(QStringLiteral("2007"), m, QStringLiteral("00001"), QStringLiteral("Анов"), QStringLiteral("11223344595"), &dashed);
        site.addStaff(QStringLiteral("2007"), m, QStringLiteral("00002"), QStringLiteral("Бенов"), QStringLiteral("112-233-445-95"), &valid);
        // Has ten digits instead of eleven. The empty profession code is passed by pointer and
        // ends up in the error list, while the next person, added without a pointer, does not.
        site.addStaff(QStringLiteral("2007"), m, QStringLiteral("00003"), QStringLiteral("Венов"), QStringLiteral("1122334459"), &empty);
        site.addStaff(QStringLiteral("2007"), m, QStringLiteral("00004"), QStringLiteral("Генов"), QStringLiteral("11223344595"));
        // Belongs to a passport code that has no card, so the error row has to be written without
        // an organisation name.
        site.addStaff(QStringLiteral("2007"), QStringLiteral("05bXWmp00099"), QStringLiteral("00001"), QStringLiteral("Денов"),
            QStringLiteral("0"), &bad);
        // A valid number without dashes in another year. It must keep this form when 2007 is
        // checked.
        site.addStaff(QStringLiteral("2005"), QStringLiteral("05bXWcp00001"), QStringLiteral("00001"), QStringLiteral("Старов"),
            QStringLiteral("11223344595"));
    }

    Installation site;
};

TEST_F(CodeCheckTest, TheYearsCheckListsAndRepairs)
{
    const CheckCounts counts = CodeCheck::checkYear(site.dbf(), QStringLiteral("2007"));
    // Refused are two OKPO codes (12345679 and the ten-digit one), two insurance numbers
    // (1122334459 and 0) and two profession codes (the empty one and 500005).
    EXPECT_EQ(counts, (CheckCounts{2, 2, 2}));

    const auto okpo = site.rowsOf(QStringLiteral("comm_err"));
    ASSERT_EQ(okpo.size(), 2);
    EXPECT_EQ(text(okpo[0], "s_name"), QStringLiteral("Завод"));
    EXPECT_EQ(text(okpo[0], "okpo"), QStringLiteral("12345679"));
    // The year's check leaves the passport code blank in this list, whereas the archive test
    // further down fills it.
    EXPECT_EQ(text(okpo[0], "cod"), QString());
    // Rows are numbered from 1. The value is compared as text, so its numeric type does not
    // matter.
    EXPECT_EQ(okpo[0].value(QStringLiteral("nom")).toString(), QStringLiteral("1"));
    EXPECT_EQ(text(okpo[1], "s_name"), QStringLiteral("Больница"));

    const auto gps = site.rowsOf(QStringLiteral("pers_err"));
    ASSERT_EQ(gps.size(), 2);
    EXPECT_EQ(text(gps[0], "num_ins"), QStringLiteral("1122334459"));
    EXPECT_EQ(text(gps[0], "s_name"), QStringLiteral("Больница"));
    EXPECT_EQ(text(gps[1], "name"), QStringLiteral("Денов"));
    EXPECT_EQ(text(gps[1], "s_name"), QString()); // no card for that code

    const auto codes = site.rowsOf(QStringLiteral("cods_err"));
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(text(codes[0], "name"), QStringLiteral("Венов"));
    EXPECT_EQ(text(codes[0], "cod_f"), QString());
    EXPECT_EQ(text(codes[1], "cod_f"), QStringLiteral("500005"));

    // Rows come in the order SetUp added them: 0 and 1 are accepted and end in the same dashed
    // form, 2 is refused and stays as typed, and 5 belongs to 2005.
    const auto person = site.rowsOf(QStringLiteral("person"));
    EXPECT_EQ(text(person[0], "num_ins"), QStringLiteral("112-233-445-95"));
    EXPECT_EQ(text(person[1], "num_ins"), QStringLiteral("112-233-445-95"));
    EXPECT_EQ(text(person[2], "num_ins"), QStringLiteral("1122334459"));
    EXPECT_EQ(text(person[5], "num_ins"), QStringLiteral("11223344595")); // another year
    EXPECT_EQ(text(site.rowsOf(QStringLiteral("pers_1"))[0], "cod_f"), QStringLiteral("123450"));
    // A template is named for each list with a count above zero, in the order of the counts. Here
    // all three lists have rows.
    EXPECT_EQ(counts.templates(site.dbf()),
        (QStringList{site.dbf() + QStringLiteral("/comm_err.sab"), site.dbf() + QStringLiteral("/pers_err.sab"),
            site.dbf() + QStringLiteral("/cods_err.sab")}));
}

TEST_F(CodeCheckTest, ListsAreEmptiedAndNumberedAfresh)
{
    // Leaves two rows in each list, which the next run must clear. Rows that survived would show
    // in the sizes below.
    CodeCheck::checkYear(site.dbf(), QStringLiteral("2007"));
    const CheckCounts counts = CodeCheck::checkYear(site.dbf(), QStringLiteral("2005"));
    // In 2005 the OKPO code 1 is refused, the one insurance number is valid and no profession code
    // was given.
    EXPECT_EQ(counts, (CheckCounts{1, 0, 0}));
    EXPECT_EQ(site.rowsOf(QStringLiteral("comm_err")).size(), 1);
    EXPECT_TRUE(site.rowsOf(QStringLiteral("pers_err")).isEmpty());
    EXPECT_TRUE(counts.templates(site.dbf()).size() == 1);
}

// Cleaning strips characters and does not judge the code. An empty code stays empty, and refusing
// it is left to the check.
TEST(CleanedProfessionCode, DropsBlanksDashesAndBackslashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123450", "123450"}, {"12345-0", "123450"}, {" 1 2 3 4 5 0 ", "123450"}, {"123450\\", "123450"}, {"", ""}};
    for (const auto& [stored, cleaned] : cases)
        EXPECT_EQ(CodeCheck::cleanedProfessionCode(QString::fromUtf8(stored)), QString::fromUtf8(cleaned)) << stored;
}

// What the year's check leaves stored, trailing padding cut; a leading blank
// of a valid code is cleaned away as well.
TEST(YearCheckRepair, StoresTheRepairedFormExactly)
{
    // The first two fields are what is typed in, the last two what the tables must hold after the
    // check.
    struct Case {
        const char* num_ins;
        const char* cod_f;
        const char* storedNumber;
        const char* storedCode;
    };
    const Case cases[] = {
        {"11223344595", "123450", "112-233-445-95", "123450"},
        {" 11223344595", " 123450", "112-233-445-95", "123450"},
        {"112-233-445-95", "12345-0", "112-233-445-95", "123450"},
        {" 1122334459", " 500005", " 1122334459", " 500005"}, // refused: left as typed
    };
    for (const Case& c : cases) {
        // A new installation per case keeps one staff row in each table, so first() in the helper
        // below finds the right one.
        Installation site;
        const QString cod = QStringLiteral("05bXWmp00002");
        const QString cod_f = QString::fromUtf8(c.cod_f);
        site.addPassport(QStringLiteral("2007"), cod, QStringLiteral("Больница"), QStringLiteral("12345678"));
        site.addStaff(QStringLiteral("2007"), cod, QStringLiteral("00001"), QStringLiteral("Анов"),
            QString::fromUtf8(c.num_ins), &cod_f);
        CodeCheck::checkYear(site.dbf(), QStringLiteral("2007"));

        // Opens the table directly so that leading blanks stay visible, since the refused case
        // depends on them.
        auto stored = [&](const QString& table, QStringView field) {
            dbf::Table t = dbf::Table::open(site.dbf() + u'/' + table + QStringLiteral(".dbf"));
            // EXPECT is needed here: ASSERT returns without a value, which a lambda returning a
            // string does not allow.
            EXPECT_TRUE(t.first());
            QString value = t.text(field);
            // Cuts padding from the right end alone, because trimmed() would also remove the
            // leading blank of a refused code.
            while (value.endsWith(u' '))
                value.chop(1);
            return value;
        };
        EXPECT_EQ(stored(QStringLiteral("person"), u"num_ins"), QString::fromUtf8(c.storedNumber)) << c.num_ins;
        EXPECT_EQ(stored(QStringLiteral("pers_1"), u"cod_f"), QString::fromUtf8(c.storedCode)) << c.cod_f;
    }
}

// Builds the entries of a transfer archive with one refused value of each kind. prg_n is the
// sending program, on which acceptance depends, and staff decides whether the two staff tables are
// included.
QMap<QString, QByteArray> testedArchive(const QString& prg_n, bool staff)
{
    // The card with the larger code is stored first and has the refused OKPO code. The outcome
    // must still name the organisation with the smallest code, 781iQcp00002.
    const TableFiles common = tableBytes(Installation::commonFields(),
                {row({{"year", QStringLiteral("2007")}, {"cod", QStringLiteral("781iQmp00013")}, {"s_name", QStringLiteral("Второй")},
                     {"okpo", QStringLiteral("1")}}),
                    row({{"year", QStringLiteral("2007")}, {"cod", QStringLiteral("781iQcp00002")}, {"s_name", QStringLiteral("Первый")},
                        {"okpo", QStringLiteral("12345678")}})});
    QMap<QString, QByteArray> entries{
        {QStringLiteral("tmp/serv.dbf"),
            tableBytes(Installation::servFields(), {row({{"ver", QStringLiteral("3.45")}, {"prg_n", prg_n}})}).dbf},
        {QStringLiteral("tmp/common.dbf"), common.dbf},
        {QStringLiteral("tmp/common.fpt"), common.fpt},
    };
    if (staff) {
        // One valid insurance number and one refused, both under the card named second by code, so
        // the error row must find that card's name.
        entries.insert(QStringLiteral("tmp/person.dbf"),
            tableBytes(Installation::personFields(),
                {row({{"year", QStringLiteral("2007")}, {"cod", QStringLiteral("781iQmp00013")}, {"num", QStringLiteral("00001")},
                     {"name", QStringLiteral("Анов")}, {"num_ins", QStringLiteral("11223344595")}}),
                    row({{"year", QStringLiteral("2007")}, {"cod", QStringLiteral("781iQmp00013")}, {"num", QStringLiteral("00002")},
                        {"name", QStringLiteral("Бенов")}, {"num_ins", QStringLiteral("1")}})})
                .dbf);
        entries.insert(QStringLiteral("tmp/pers_1.dbf"),
            tableBytes(Installation::pers1Fields(),
                {row({{"year", QStringLiteral("2007")}, {"cod", QStringLiteral("781iQmp00013")}, {"num", QStringLiteral("00001")},
                    {"cod_f", QStringLiteral("12345-1")}})})
                .dbf);
    }
    return entries;
}

// Packs a set of entries into a scratch archive outside the program folder and runs ArchiveTest on
// it.
class ArchiveTestTest : public testing::Test {
protected:
    ArchiveTest::Result run(const QMap<QString, QByteArray>& entries)
    {
        makeArchive(archive, entries);
        return ArchiveTest(site.folder(), site.archiver()).test(archive);
    }

    Installation site;
    QTemporaryDir scratch;
    // Built from scratch, so it must stay declared after it: members are initialised in the order
    // of declaration.
    QString archive = scratch.filePath(QStringLiteral("a.7z"));
};

TEST_F(ArchiveTestTest, FindsTheArchivesErrorsAndChangesNothingElse)
{
    // A valid number without dashes in the site's own table. If the archive test repaired stored
    // data as checkYear does, the comparison at the end would fail.
    site.addStaff(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("00001"), QStringLiteral("Свой"),
        QStringLiteral("11223344595"));
    auto before = site.snapshot();
    const auto result = run(testedArchive(QStringLiteral("QX-12"), true));
    ASSERT_TRUE(result.outcome.done()) << result.outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(result.sender, QStringList{QStringLiteral("Данные переданы программой  QX-12 версия 3.45")});
    EXPECT_EQ(result.outcome.lines,
        (QStringList{QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("ЕСТЬ ОШИБКИ"), QString(),
            QStringLiteral("Организация:  Первый")}));
    // One of each: OKPO code 1, insurance number 1 and profession code 12345-1.
    EXPECT_EQ(result.counts, (CheckCounts{1, 1, 1}));
    EXPECT_EQ(result.templates.size(), 3);

    const auto okpo = site.rowsOf(QStringLiteral("comm_err"));
    ASSERT_EQ(okpo.size(), 1);
    EXPECT_EQ(text(okpo[0], "cod"), QStringLiteral("781iQmp00013"));
    const auto gps = site.rowsOf(QStringLiteral("pers_err"));
    ASSERT_EQ(gps.size(), 1);
    EXPECT_EQ(text(gps[0], "s_name"), QStringLiteral("Второй"));
    EXPECT_EQ(gps[0].value(QStringLiteral("nom")).toString(), QStringLiteral("1"));
    EXPECT_EQ(text(site.rowsOf(QStringLiteral("cods_err"))[0], "cod_f"), QStringLiteral("123451"));

    // The error lists are meant to change, so they are taken out of both snapshots and all other
    // tables must match byte for byte.
    for (const char* list : {"comm_err.dbf", "pers_err.dbf", "cods_err.dbf"}) {
        before.remove(QString::fromLatin1(list));
    }
    auto after = site.snapshot();
    for (const char* list : {"comm_err.dbf", "pers_err.dbf", "cods_err.dbf"})
        after.remove(QString::fromLatin1(list));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(ArchiveTestTest, WithoutStaffOnlyTheOkpoCodesAreTested)
{
    // Leaving out both staff tables is no error. Their counts stay at zero and their templates are
    // not named.
    const auto result = run(testedArchive(QStringLiteral("ZOL-O"), false));
    ASSERT_TRUE(result.outcome.done());
    EXPECT_EQ(result.counts, (CheckCounts{1, 0, 0}));
    EXPECT_EQ(result.templates, QStringList{site.dbf() + QStringLiteral("/comm_err.sab")});
}

TEST_F(ArchiveTestTest, RefusesWhatItCannotTest)
{
    // A missing serv table makes the file foreign, while a serv table with an unaccepted program
    // name gives the other message. The spacing differs between the two and is compared exactly.
    const QStringList foreign{QStringLiteral("Тест информации  НЕВОЗМОЖЕН!"), QString(), QStringLiteral("Выбран   СТОРОННИЙ     файл.")};
    const QStringList unknown{QStringLiteral("Тест информации  НЕВОЗМОЖЕН! "), QString(), QStringLiteral("Не определен тип программы!")};
    auto noServ = testedArchive(QStringLiteral("QX-12"), false);
    noServ.remove(QStringLiteral("tmp/serv.dbf"));
    const std::pair<QMap<QString, QByteArray>, QStringList> cases[] = {
        {noServ, foreign},
        {testedArchive(QStringLiteral("DE-3"), true), unknown},
        {testedArchive(QStringLiteral("ZOL-T"), true), unknown},
    };
    for (const auto& [entries, lines] : cases)
        expectRefusal(site, lines, [&] { return run(entries).outcome; });
}

// Two installations: what one writes, the other tests and refuses to import.
TEST_F(ArchiveTestTest, ATerritorialArchivePassesTheTestAndIsRefusedByTheImport)
{
    // Has its own site code, with which the codes of its passports begin.
    Installation other(QStringLiteral("05bXX"));
    other.addPassport(QStringLiteral("2007"), QStringLiteral("05bXXmp00012"), QStringLiteral("Больница"),
        QStringLiteral("12345678"));
    other.addPassport(QStringLiteral("2007"), QStringLiteral("05bXXcp00040"), QStringLiteral("Завод"), QStringLiteral("1"));
    {
        // Both writers share this open register table. The block closes it before the archives are
        // tested.
        dbf::Table all_org2 = dbf::Table::open(other.dbf() + QStringLiteral("/all_org2.dbf"));
        ASSERT_TRUE(TransferWriter(other.folder(), other.archiver())
                        .writePassport({QStringLiteral("2007"), QStringLiteral("05bXXmp00012")}, all_org2)
                        .done());
        ASSERT_TRUE(TransferWriter(other.folder(), other.archiver()).writeYear(QStringLiteral("2007"), all_org2).done());
    }
    const QString passport = other.file(QStringLiteral("archive/p07m0012.7z"));
    const QString year = other.file(QStringLiteral("archive/pc_2007.7z"));

    const ArchiveTest test(site.folder(), site.archiver());
    const auto tested = test.test(passport);
    ASSERT_TRUE(tested.outcome.done()) << tested.outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(tested.sender, QStringList{QStringLiteral("Данные переданы программой  ZOL-C версия 7.21")});
    EXPECT_EQ(tested.outcome.lines.at(2), QStringLiteral("ОШИБОК НЕТ"));
    EXPECT_EQ(tested.outcome.lines.at(4), QStringLiteral("Организация:  Больница"));
    // The year archive holds both passports; the smallest code names the organisation.
    const auto testedYear = test.test(year);
    ASSERT_TRUE(testedYear.outcome.done());
    EXPECT_EQ(testedYear.outcome.lines.at(2), QStringLiteral("ЕСТЬ ОШИБКИ"));
    EXPECT_EQ(testedYear.outcome.lines.at(4), QStringLiteral("Организация:  Завод"));
    // The valid code 12345678 passes and the code 1 is refused. No staff were added, so the other
    // counts are zero.
    EXPECT_EQ(testedYear.counts, (CheckCounts{1, 0, 0}));

    // Taken after both tests have written their error lists, so a difference at the end can come
    // from the imports alone.
    const auto before = site.snapshot();
    const TransferImport import(site.folder(), site.archiver());
    EXPECT_EQ(import.importPassport(passport).outcome.lines, (QStringList{QStringLiteral("Ввод информации от программы  ЗОЛ-С"), QString(), QStringLiteral("НЕ ПРЕДУСМОТРЕН!")}));
    // The year archive comes from the same sender but gets a different message, so the number of
    // organisations is judged before the sending program.
    EXPECT_EQ(import.importPassport(year).outcome.lines,
        QStringList{QStringLiteral("ВОЗМОЖЕН прием информации только от ОДНОЙ организации!")});
    EXPECT_EQ(site.snapshot(), before);
}

} // namespace
