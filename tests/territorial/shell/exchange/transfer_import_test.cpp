#include "exchange_fixture.h"

#include "territorial/shell/exchange/transfer_contents.h"
#include "territorial/shell/exchange/transfer_import.h"
#include "territorial/shell/exchange/transfer_writer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace exchange_test;
using territorial::exchange::TransferImport;
using territorial::exchange::TransferWriter;

namespace {

QByteArray serv(const QString& prg_n, const QString& ver, const QString& inf1 = {})
{
    return tableBytes(Installation::servFields(), {row({{"ver", ver}, {"prg_n", prg_n}, {"inf1", inf1}})}).dbf;
}

// The card of the organisation program: no memo, and a field of its own.
QList<dbf::Field> organisationCommon()
{
    return {{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("cod"), 'C', 12, 0}, {QStringLiteral("arch"), 'L', 1, 0},
        {QStringLiteral("s_name"), 'C', 60, 0}, {QStringLiteral("okpo"), 'C', 10, 0},
        {QStringLiteral("pers_aa"), 'N', 6, 0}};
}

// The archive the organisation program writes for one organisation-year.
QMap<QString, QByteArray> organisationArchive(const QString& prg_n = QStringLiteral("QX-12"))
{
    const QString cod = QStringLiteral("781iQmp00013");
    return {
        {QStringLiteral("tmp/serv.dbf"), serv(prg_n, QStringLiteral("3.45"))},
        {QStringLiteral("tmp/serv_c.dbf"), tableBytes({{QStringLiteral("cod"), 'C', 5, 0}}, {row({{"cod", QStringLiteral("781iQ")}})}).dbf},
        {QStringLiteral("tmp/common.dbf"),
            tableBytes(organisationCommon(),
                {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"s_name", QStringLiteral("Поликлиника №1")},
                    {"okpo", QStringLiteral("12345678")}, {"pers_aa", 7}})})
                .dbf},
        {QStringLiteral("tmp/person.dbf"),
            tableBytes(Installation::personFields(),
                {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00001")},
                     {"name", QStringLiteral("Петров Петр")}, {"num_ins", QStringLiteral("112-233-445 95")}}),
                    row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00002")},
                        {"name", QStringLiteral("Сидоров Иван")}, {"num_ins", QStringLiteral("12345678901")}}),
                    // a row of another organisation-year must not come along
                    row({{"year", QStringLiteral("2005")}, {"cod", cod}, {"num", QStringLiteral("00001")},
                        {"name", QStringLiteral("Чужой")}})})
                .dbf},
        {QStringLiteral("tmp/pers_1.dbf"),
            tableBytes(Installation::pers1Fields(),
                {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00001")},
                    {"cod_f", QStringLiteral("123450")}})})
                .dbf},
    };
}

class TransferImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        site.addPassport(QStringLiteral("2006"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"));
        archive = scratch.filePath(QStringLiteral("F106_m13.7z"));
    }

    TransferImport::Result importArchive(const QMap<QString, QByteArray>& entries)
    {
        makeArchive(archive, entries);
        return TransferImport(site.folder(), site.archiver()).importPassport(archive);
    }

    Installation site;
    QTemporaryDir scratch;
    QString archive;
};

TEST_F(TransferImportTest, TheOrganisationProgramsArchiveArrivesWhole)
{
    const QByteArray chosen = [&] {
        makeArchive(archive, organisationArchive());
        return fileBytes(archive);
    }();
    const auto result = TransferImport(site.folder(), site.archiver()).importPassport(archive);
    ASSERT_TRUE(result.outcome.done()) << result.outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(result.outcome.lines,
        (QStringList{QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ЩЭ-12 версия 3.45")}));
    EXPECT_EQ(result.key.text(), QStringLiteral("2006781iQmp00013"));
    EXPECT_EQ(result.shortName, QStringLiteral("Поликлиника №1"));

    const auto reg = site.rowsOf(QStringLiteral("all_org2"));
    ASSERT_EQ(reg.size(), 2);
    EXPECT_EQ(reg[1].value(QStringLiteral("cod")).toString(), QStringLiteral("781iQmp00013"));
    EXPECT_EQ(reg[1].value(QStringLiteral("s_name")).toString(), QStringLiteral("Поликлиника №1"));
    EXPECT_FALSE(reg[1].value(QStringLiteral("arch")).toBool());
    EXPECT_FALSE(reg[1].value(QStringLiteral("date_in")).toDate().isValid());

    const auto common = site.rowsOf(QStringLiteral("common"));
    ASSERT_EQ(common.size(), 2);
    EXPECT_EQ(common[1].value(QStringLiteral("okpo")).toString(), QStringLiteral("12345678"));
    EXPECT_FALSE(common[1].contains(QStringLiteral("pers_aa")));
    const auto person = site.rowsOf(QStringLiteral("person"));
    ASSERT_EQ(person.size(), 2);
    EXPECT_EQ(person[1].value(QStringLiteral("name")).toString(), QStringLiteral("Сидоров Иван"));
    EXPECT_EQ(site.rowsOf(QStringLiteral("pers_1")).size(), 1);

    EXPECT_TRUE(site.tmpEntries().isEmpty());
    EXPECT_EQ(fileBytes(archive), chosen);
}

// The organisation program sends a staff member's equivalent doses in his own
// record only; the office reads them from pers_ekv, which gets a row for each
// member sent without one, unless his three doses are 0.
TEST_F(TransferImportTest, EquivalentDosesSentOnlyInTheStaffRecordsGetRowsOfTheirOwn)
{
    const QList<dbf::Field> doses = {{QStringLiteral("d_ekv11"), 'N', 8, 2}, {QStringLiteral("d_ekv12"), 'N', 8, 2},
        {QStringLiteral("d_ekv13"), 'N', 8, 2}};
    const QList<dbf::Field> key = {{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("cod"), 'C', 12, 0},
        {QStringLiteral("num"), 'C', 5, 0}};
    dbf::Table::create(site.dbf() + QStringLiteral("/pers_ekv.dbf"), key + doses);
    dbf::Table::open(site.dbf() + QStringLiteral("/f_tableD.dbf"))
        .append({{QStringLiteral("file_n"), QStringLiteral("pers_ekv")}, {QStringLiteral("file_e"), QStringLiteral("dbf")},
            {QStringLiteral("file_i"), QStringLiteral("year+cod+num")}, {QStringLiteral("copy_o"), true},
            {QStringLiteral("exp_o"), true}, {QStringLiteral("in_o"), true}, {QStringLiteral("del_o"), true}});

    QList<dbf::Field> staffFields = Installation::personFields();
    for (const char* organ : {"d_eqv11", "d_eqv12", "d_eqv13", "d_eqv16"})
        staffFields.append({QString::fromLatin1(organ), 'N', 8, 2});
    const QString cod = QStringLiteral("781iQmp00013");
    const auto member = [&](const char* year, const char* num, double lens, double skin, double hands) {
        return row({{"year", QString::fromLatin1(year)}, {"cod", cod}, {"num", QString::fromLatin1(num)},
            {"name", QStringLiteral("Сотрудник ") + QString::fromLatin1(num)}, {"d_eqv11", lens}, {"d_eqv12", skin},
            {"d_eqv13", hands}, {"d_eqv16", 3}});
    };
    QMap<QString, QByteArray> entries = organisationArchive();
    entries[QStringLiteral("tmp/person.dbf")] = tableBytes(staffFields,
        {member("2006", "00001", 0, 0, 40), member("2006", "00002", -1, 0, 0), member("2006", "00003", 0, 0, 0),
            member("2006", "00004", 0, 5, 0), member("2005", "00005", 0, 0, 9)})
                                                     .dbf;
    // A member sent with a row of his own keeps that row alone.
    entries[QStringLiteral("tmp/pers_ekv.dbf")] = tableBytes(key + doses,
        {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00004")}, {"d_ekv12", 7}})})
                                                       .dbf;
    const auto result = importArchive(entries);
    ASSERT_TRUE(result.outcome.done()) << result.outcome.lines.join(u'|').toStdString();

    QStringList taken;
    for (const QVariantMap& r : site.rowsOf(QStringLiteral("pers_ekv"))) {
        EXPECT_EQ(r.value(QStringLiteral("year")).toString() + r.value(QStringLiteral("cod")).toString(),
            QStringLiteral("2006") + cod);
        taken << QStringLiteral("%1 %2 %3 %4")
                     .arg(r.value(QStringLiteral("num")).toString())
                     .arg(r.value(QStringLiteral("d_ekv11")).toDouble())
                     .arg(r.value(QStringLiteral("d_ekv12")).toDouble())
                     .arg(r.value(QStringLiteral("d_ekv13")).toDouble());
    }
    EXPECT_EQ(taken, (QStringList{QStringLiteral("00004 0 7 0"), QStringLiteral("00001 0 0 40"),
                         QStringLiteral("00002 -1 0 0")}));
}

TEST_F(TransferImportTest, TheSameArchiveASecondTimeIsRefused)
{
    ASSERT_TRUE(importArchive(organisationArchive()).outcome.done());
    const auto before = site.snapshot();
    const auto result = TransferImport(site.folder(), site.archiver()).importPassport(archive);
    EXPECT_EQ(result.outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(result.outcome.lines,
        (QStringList{QStringLiteral("Информация за 2006 год уже введена!"), QString(),
            QStringLiteral("Организация: Поликлиника №1"), QString(),
            QStringLiteral("Для повторного ввода - удалите текущую информацию")}));
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(TransferImportTest, ZolDIsAcceptedUnderTheNameOfZolT)
{
    const auto result = importArchive(organisationArchive(QStringLiteral("ZOL-D")));
    ASSERT_TRUE(result.outcome.done());
    EXPECT_EQ(result.outcome.lines.last(), QStringLiteral("Данные переданы программой  ЗОЛ-Т версия 3.45"));
}

struct Refusal {
    const char* what;
    std::function<void(QMap<QString, QByteArray>&)> change;
    QStringList lines;
};

const QString foreign[] = {QStringLiteral("Прием информации  НЕВОЗМОЖЕН! "), QString(), QStringLiteral("Выбран   СТОРОННИЙ     файл.")};
const QString damaged[] = {QStringLiteral("Прием информации  НЕВОЗМОЖЕН! "), QString(), QStringLiteral("Файл содержит ошибки(испорчена).")};
QStringList lines(const QString (&l)[3]) { return {l[0], l[1], l[2]}; }

QStringList notProvided(const char* display)
{
    return {QStringLiteral("Ввод информации от программы  ") + QString::fromUtf8(display), QString(),
        QStringLiteral("НЕ ПРЕДУСМОТРЕН!")};
}

QByteArray card(const QString& year, const QString& cod)
{
    return tableBytes(organisationCommon(), {row({{"year", year}, {"cod", cod}, {"s_name", QStringLiteral("X")}})}).dbf;
}

TEST_F(TransferImportTest, EveryRefusedArchiveLeavesTheDatabaseAsItWas)
{
    const QStringList unknownType{QStringLiteral("Ввод информации  НЕВОЗМОЖЕН!"), QString(), QStringLiteral("Не определен тип программы!")};
    const Refusal cases[] = {
        {"no identity record", [](auto& e) { e.remove(QStringLiteral("tmp/serv.dbf")); }, lines(foreign)},
        {"identity record not a table", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = "not a table"; }, lines(foreign)},
        {"a year archive", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("QX-12"), QStringLiteral("3.45"), QStringLiteral("1")); },
            {QStringLiteral("ВОЗМОЖЕН прием информации только от ОДНОЙ организации!")}},
        {"own kind", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("ZOL-C"), QStringLiteral("7.21")); }, notProvided("ЗОЛ-С")},
        {"DE-3", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("DE-3"), QStringLiteral("1.0")); }, notProvided("ЩЭ-3")},
        {"VKT-F3", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("VKT-F3"), QStringLiteral("1.0")); }, notProvided("ВКТ-Ф3")},
        {"ZOL-T", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("ZOL-T"), QStringLiteral("1.0")); },
            {QStringLiteral("Ошибка кодировки входного файла: 093!")}},
        {"unknown program", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QStringLiteral("ABC"), QStringLiteral("1.0")); }, unknownType},
        {"empty program code", [](auto& e) { e[QStringLiteral("tmp/serv.dbf")] = serv(QString(), QString()); }, unknownType},
        {"no card", [](auto& e) { e.remove(QStringLiteral("tmp/common.dbf")); }, lines(foreign)},
        {"empty card", [](auto& e) { e[QStringLiteral("tmp/common.dbf")] = tableBytes(organisationCommon(), {}).dbf; }, lines(foreign)},
        {"card in a sub-folder only", [](auto& e) { e[QStringLiteral("tmp/x/common.dbf")] = e.take(QStringLiteral("tmp/common.dbf")); }, lines(foreign)},
        {"a live table beside the archive's", [](auto& e) { e[QStringLiteral("dbf/all_org2.dbf")] = "overwritten"; }, lines(foreign)},
        {"a program file", [](auto& e) { e[QStringLiteral("7za")] = "#!/bin/sh\n"; }, lines(foreign)},
        {"year not of four digits", [](auto& e) { e[QStringLiteral("tmp/common.dbf")] = card(QStringLiteral("06"), QStringLiteral("781iQmp00013")); }, lines(foreign)},
        {"code that is a path", [](auto& e) { e[QStringLiteral("tmp/common.dbf")] = card(QStringLiteral("2006"), QStringLiteral("../../dbf/x")); }, lines(foreign)},
        {"code of another type letter", [](auto& e) { e[QStringLiteral("tmp/common.dbf")] = card(QStringLiteral("2006"), QStringLiteral("781iQxp00013")); }, lines(foreign)},
        {"a link in place of the card", [](auto& e) { e[QStringLiteral("tmp/common.dbf")] = "link:/etc/passwd"; }, lines(foreign)},
        {"the card twice", [](auto& e) { e[QStringLiteral("TMP/COMMON.DBF")] = e.value(QStringLiteral("tmp/common.dbf")); }, lines(foreign)},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        auto entries = organisationArchive();
        refusal.change(entries);
        expectRefusal(site, refusal.lines, [&] { return importArchive(entries).outcome; });
    }
}

TEST_F(TransferImportTest, AFileThatIsNoArchiveIsRefusedAsDamaged)
{
    for (const QByteArray& bytes : {QByteArray("not an archive"), QByteArray()}) {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const auto before = site.snapshot();
        const auto result = TransferImport(site.folder(), site.archiver()).importPassport(archive);
        EXPECT_EQ(result.outcome.lines, lines(damaged));
        EXPECT_EQ(site.snapshot(), before);
        EXPECT_TRUE(site.tmpEntries().isEmpty());
    }
}

TEST_F(TransferImportTest, AFullDiskDuringTheUnpackIsSaidWith7zasWordsAndTheArchivesName)
{
    makeArchive(archive, organisationArchive());
    const auto before = site.snapshot();
    const auto result = TransferImport(site.folder(), diskFullArchiver(site, scratch.filePath(QStringLiteral("7za")))).importPassport(archive);
    EXPECT_EQ(result.outcome.kind, Outcome::Kind::Failed);
    ASSERT_GE(result.outcome.lines.size(), 4) << result.outcome.lines.join(u'|').toStdString();
    EXPECT_EQ(result.outcome.lines.first(), QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!"));
    EXPECT_EQ(result.outcome.lines.at(2), QStringLiteral("Недостаточно места на диске"));
    EXPECT_TRUE(result.outcome.lines.at(3).contains(QStringLiteral("F106_m13.7z"))) << result.outcome.lines.at(3).toStdString();
    EXPECT_TRUE(result.outcome.lines.at(3).contains(QStringLiteral("No space left on device")));
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

// An unpacked table that the system cannot open (no file handle left) is no
// foreign file: the store's words go up, and the import says what failed.
TEST_F(TransferImportTest, ATableThatCannotBeOpenedIsNoForeignFile)
{
    QDir().mkpath(site.folder().tmp());
    ASSERT_TRUE(QFile::copy(site.dbf() + QStringLiteral("/serv.dbf"), site.folder().tmp() + QStringLiteral("/serv.dbf")));
    ASSERT_TRUE(territorial::exchange::TransferContents::identity(site.folder()).has_value());
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    const int lowest = ::open("/dev/null", O_RDONLY); // every handle below it is taken
    ::close(lowest);
    rlimit few = old;
    few.rlim_cur = rlim_t(lowest);
    ::setrlimit(RLIMIT_NOFILE, &few);
    std::optional<dbf::Error> failed;
    try {
        territorial::exchange::TransferContents::identity(site.folder());
    } catch (const dbf::Error& e) {
        failed = e;
    }
    ::setrlimit(RLIMIT_NOFILE, &old);
    ASSERT_TRUE(failed.has_value()) << "taken for a foreign file";
    EXPECT_EQ(failed->cause(), dbf::Error::Cause::System);
    EXPECT_TRUE(failed->text().contains(QStringLiteral("serv.dbf"))) << failed->text().toStdString();
    site.folder().clearTmp();
}

TEST_F(TransferImportTest, FilesTheImportDoesNotTakeAreNotUnpacked)
{
    auto entries = organisationArchive();
    entries.insert(QStringLiteral("tmp/evil.sh"), "#!/bin/sh\n");
    entries.insert(QStringLiteral("tmp/common.idx"), "index");
    ASSERT_TRUE(importArchive(entries).outcome.done());
    EXPECT_FALSE(QFile::exists(site.dbf() + QStringLiteral("/common.idx")));
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(TransferImportTest, ABackupIsAForeignFile)
{
    QMap<QString, QByteArray> backup;
    for (const auto& [name, bytes] : site.snapshot().asKeyValueRange())
        backup.insert(QStringLiteral("dbf/") + name, bytes);
    const auto before = site.snapshot();
    EXPECT_EQ(importArchive(backup).outcome.lines, lines(foreign));
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(TransferImportTest, AnEntryStoredWithBackslashesIsTaken)
{
    auto entries = organisationArchive();
    for (const QString& name : entries.keys())
        entries.insert(QString(name).replace(u'/', u'\\'), entries.take(name));
    EXPECT_TRUE(importArchive(entries).outcome.done());
    EXPECT_EQ(site.rowsOf(QStringLiteral("person")).size(), 2);
}

TEST_F(TransferImportTest, AFailureHalfwayLeavesNoHalfPassport)
{
    auto entries = organisationArchive();
    QByteArray pers_1 = entries.value(QStringLiteral("tmp/pers_1.dbf"));
    pers_1[0] = '\x7f'; // a table of no known kind, read after the card and the staff
    entries.insert(QStringLiteral("tmp/pers_1.dbf"), pers_1);
    const auto before = site.snapshot();
    const auto result = importArchive(entries);
    EXPECT_EQ(result.outcome.kind, Outcome::Kind::Failed);
    EXPECT_EQ(result.outcome.lines.first(), QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!"));
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

TEST_F(TransferImportTest, TheYearImportTakesTheYearsNewPassportsWithTheirFlags)
{
    Installation other(QStringLiteral("05bXX"));
    other.addPassport(QStringLiteral("2007"), QStringLiteral("05bXXmp00001"), QStringLiteral("Больница"));
    other.addPassport(QStringLiteral("2007"), QStringLiteral("05bXXcp00001"), QStringLiteral("Завод"));
    {
        dbf::Table all_org2 = dbf::Table::open(other.dbf() + QStringLiteral("/all_org2.dbf"));
        all_org2.goTo(2);
        all_org2.setValue(u"arch", true);
        ASSERT_TRUE(TransferWriter(other.folder(), other.archiver()).writeYear(QStringLiteral("2007"), all_org2).done());
    }
    const QString year = other.file(QStringLiteral("archive/pc_2007.7z"));
    const TransferImport import(site.folder(), site.archiver());
    const Outcome first = import.importYear(year);
    ASSERT_TRUE(first.done()) << first.lines.join(u'|').toStdString();
    EXPECT_EQ(first.lines,
        (QStringList{QStringLiteral("Паспорта  УСПЕШНО  приняты, информация введена!"), QString(),
            QStringLiteral("Данные переданы программой  ZOL-C версия 7.21")}));
    auto reg = site.rowsOf(QStringLiteral("all_org2"));
    ASSERT_EQ(reg.size(), 3);
    EXPECT_TRUE(reg[2].value(QStringLiteral("arch")).toBool());
    EXPECT_EQ(reg[2].value(QStringLiteral("date_in")).toDate(), QDate(2008, 3, 1));
    EXPECT_EQ(site.rowsOf(QStringLiteral("common")).size(), 3);

    // Passports the register holds already are not doubled.
    const Outcome second = import.importYear(year);
    ASSERT_TRUE(second.done());
    EXPECT_EQ(second.lines.last(), QStringLiteral("Уже введенные паспорта пропущены: 2"));
    EXPECT_EQ(site.rowsOf(QStringLiteral("all_org2")).size(), 3);
    EXPECT_EQ(site.rowsOf(QStringLiteral("common")).size(), 3);

    // An archive of the organisation program is not a year archive.
    makeArchive(archive, organisationArchive());
    const auto before = site.snapshot();
    EXPECT_EQ(import.importYear(archive).lines,
        (QStringList{QStringLiteral("Ввод информации  НЕВОЗМОЖЕН! "), QString(), QStringLiteral("Не определен тип программы!")}));
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty());
}

} // namespace
