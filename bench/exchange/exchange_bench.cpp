// Archive operations on a database of 40,000 passports (2,000 a year over
// twenty years, two staff members each).
#include "dbf/table.h"
#include "territorial/shell/exchange/backup_archive.h"
#include "territorial/shell/exchange/transfer_import.h"
#include "territorial/shell/exchange/transfer_writer.h"

#include "office.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using territorial::exchange::BackupArchive;
using territorial::exchange::TransferImport;
using territorial::exchange::TransferWriter;

constexpr int passports = 40000;
constexpr int years = 20;

dbf::Field c(const char* name, int width) { return {QString::fromLatin1(name), 'C', width, 0}; }
dbf::Field l(const char* name) { return {QString::fromLatin1(name), 'L', 1, 0}; }

QList<dbf::Field> commonFields()
{
    return {c("year", 4), c("cod", 12), l("arch"), c("name", 200), c("s_name", 60), c("okpo", 12), c("region", 60),
        c("city", 60), c("street", 60), c("chief", 60), {QStringLiteral("pers_a"), 'N', 6, 0},
        {QStringLiteral("col_a"), 'N', 12, 4}, {QStringLiteral("p_8"), 'M', 10, 0}};
}
QList<dbf::Field> personFields()
{
    return {c("year", 4), c("cod", 12), c("num", 5), c("name", 60), c("num_ins", 14), {QStringLiteral("d_sum"), 'N', 9, 2}};
}
QList<dbf::Field> pers1Fields() { return {c("year", 4), c("cod", 12), c("num", 5), c("cod_f", 11), c("name_f", 150)}; }

QString yearOf(int i) { return QString::number(2000 + i % years); }
QString codOf(int i) { return QStringLiteral("05bXW") + (i % 2 ? u'm' : u'c') + u'p' + QString::number(i / years).rightJustified(5, u'0'); }

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QVariantMap map;
    for (const auto& [name, value] : values)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

QVariantMap catalogueRow(const char* name, bool passportRows)
{
    return row({{"file_n", QString::fromLatin1(name)}, {"file_e", QStringLiteral("dbf")}, {"exp_o", passportRows},
        {"in_o", passportRows}, {"del_o", passportRows}});
}

void appendCard(dbf::Table& common, dbf::Table& all_org2, const QString& year, const QString& cod, int i)
{
    const QString name = QStringLiteral("Организация ") + QString::number(i);
    all_org2.append(row({{"year", year}, {"cod", cod}, {"s_name", name}}));
    common.append(row({{"year", year}, {"cod", cod}, {"name", name}, {"s_name", name}, {"okpo", QStringLiteral("12345678")},
        {"region", QStringLiteral("Новгородская область")}, {"city", QStringLiteral("Великий Новгород")}, {"pers_a", 2},
        {"p_8", i % 10 ? QString() : QStringLiteral("Заключение по паспорту ") + QString::number(i)}}));
}

void appendStaff(dbf::Table& person, dbf::Table& pers_1, const QString& year, const QString& cod)
{
    for (const char* num : {"00001", "00002"}) {
        person.append(row({{"year", year}, {"cod", cod}, {"num", QString::fromLatin1(num)}, {"name", QStringLiteral("Иванов Иван Иванович")},
            {"num_ins", QStringLiteral("112-233-445-95")}, {"d_sum", 1.25}}));
        pers_1.append(row({{"year", year}, {"cod", cod}, {"num", QString::fromLatin1(num)}, {"cod_f", QStringLiteral("123450")}}));
    }
}

// The program folder, made once; each benchmark works on a copy of its dbf.
class Database {
public:
    Database()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("pristine"));
        root.mkpath(QStringLiteral("site/dbf"));
        root.mkpath(QStringLiteral("site/tmp"));
        root.mkpath(QStringLiteral("site/archive"));
        const QString db = dir.filePath(QStringLiteral("pristine"));
        {
            dbf::Table catalogue = dbf::Table::create(db + QStringLiteral("/f_tableD.dbf"),
                {c("file_n", 12), c("file_e", 3), c("file_i", 100), l("copy_o"), l("exp_o"), l("in_o"), l("del_o"), l("del_d")});
            for (const auto& [name, rows] : {std::pair{"f_tableD", false}, {"serv", false}, {"serv_C", false},
                     {"all_org2", false}, {"common", true}, {"person", true}, {"pers_1", true}})
                catalogue.append(catalogueRow(name, rows));
            dbf::Table::create(db + QStringLiteral("/serv.dbf"), {c("ver", 6), c("prg_n", 10), c("inf1", 1)})
                .append(row({{"ver", QStringLiteral("7.21")}, {"prg_n", QStringLiteral("ZOL-C")}}));
            dbf::Table::create(db + QStringLiteral("/serv_C.dbf"), {c("cod", 5)}).append(row({{"cod", QStringLiteral("05bXW")}}));
            dbf::Table all_org2 = dbf::Table::create(db + QStringLiteral("/all_org2.dbf"),
                {c("year", 4), c("cod", 12), c("s_name", 60), l("arch"), {QStringLiteral("date_in"), 'D', 8, 0}});
            dbf::Table common = dbf::Table::create(db + QStringLiteral("/common.dbf"), commonFields());
            dbf::Table person = dbf::Table::create(db + QStringLiteral("/person.dbf"), personFields());
            dbf::Table pers_1 = dbf::Table::create(db + QStringLiteral("/pers_1.dbf"), pers1Fields());
            for (int i = 0; i < passports; ++i) {
                appendCard(common, all_org2, yearOf(i), codOf(i), i);
                appendStaff(person, pers_1, yearOf(i), codOf(i));
            }
        }
        reset();

        // One organisation's archive, as the organisation program writes it.
        QTemporaryDir sender;
        QDir(sender.path()).mkpath(QStringLiteral("tmp"));
        const QString tmp = sender.filePath(QStringLiteral("tmp"));
        {
            dbf::Table::create(tmp + QStringLiteral("/serv.dbf"), {c("ver", 6), c("prg_n", 10), c("inf1", 1)})
                .append(row({{"ver", QStringLiteral("3.45")}, {"prg_n", QStringLiteral("QX-12")}}));
            QList<dbf::Field> card = commonFields();
            card.removeLast();
            dbf::Table common = dbf::Table::create(tmp + QStringLiteral("/common.dbf"), card);
            dbf::Table all_org2 = dbf::Table::create(sender.filePath(QStringLiteral("unused.dbf")),
                {c("year", 4), c("cod", 12), c("s_name", 60), l("arch")});
            appendCard(common, all_org2, QStringLiteral("2020"), QStringLiteral("781iQmp00013"), 1);
            dbf::Table person = dbf::Table::create(tmp + QStringLiteral("/person.dbf"), personFields());
            dbf::Table pers_1 = dbf::Table::create(tmp + QStringLiteral("/pers_1.dbf"), pers1Fields());
            for (int i = 0; i < 25; ++i)
                appendStaff(person, pers_1, QStringLiteral("2020"), QStringLiteral("781iQmp00013"));
        }
        transfer = dir.filePath(QStringLiteral("F120_m13.7z"));
        kit::Archiver(kit::ProgramFolder(sender.path()))
            .pack(transfer,
                {QStringLiteral("tmp/serv.dbf"), QStringLiteral("tmp/common.dbf"), QStringLiteral("tmp/person.dbf"),
                    QStringLiteral("tmp/pers_1.dbf")},
                kit::PackCheck::Test);
    }

    // The site's dbf as it was made.
    void reset() const
    {
        const QString db = dir.filePath(QStringLiteral("site/dbf"));
        QDir(db).removeRecursively();
        QDir().mkpath(db);
        QDirIterator it(dir.filePath(QStringLiteral("pristine")), QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), db + u'/' + it.fileName());
        }
    }

    QString site() const { return dir.filePath(QStringLiteral("site")); }

    QTemporaryDir dir;
    QString transfer;
};

const Database& database()
{
    static const Database made;
    return made;
}

// One organisation's archive taken into the large office of bench/office.h on
// the shipped layouts, as QX-12 writes it: its card and 100 staff rows. Each run
// takes in a passport the office does not hold yet. Target: under 0.2 s, 7za included.
class OfficeImport {
public:
    static constexpr int archives = 5;

    OfficeImport()
    {
        for (int i = 0; i < archives; ++i)
            files.append(makeArchive(i));
    }

    QString makeArchive(int i)
    {
        const QString root = dir.filePath(QStringLiteral("sender%1").arg(i));
        const QString tmp = root + QStringLiteral("/tmp");
        QDir().mkpath(tmp);
        mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Organisation), tmp);
        const QString year = QStringLiteral("2025");
        const QString cod = QStringLiteral("05zz%1cp00001").arg(i);
        dbf::Table::open(tmp + QStringLiteral("/serv.dbf"))
            .append(row({{"ver", QStringLiteral("3.45")}, {"prg_n", QStringLiteral("QX-12")}}));
        dbf::Table::open(tmp + QStringLiteral("/common.dbf"))
            .append(row({{"year", year}, {"cod", cod}, {"name", QStringLiteral("Новая организация %1").arg(i)},
                {"s_name", QStringLiteral("Новая %1").arg(i)}, {"okpo", QStringLiteral("12345678")}, {"pers_a", 100}}));
        dbf::Table person = dbf::Table::open(tmp + QStringLiteral("/person.dbf"));
        dbf::Table pers_1 = dbf::Table::open(tmp + QStringLiteral("/pers_1.dbf"));
        for (int n = 1; n <= 100; ++n) {
            const QString num = QString::number(n).rightJustified(5, u'0');
            person.append(row({{"year", year}, {"cod", cod}, {"num", num}, {"name", QStringLiteral("Петров Пётр %1").arg(n)},
                {"num_ins", QStringLiteral("112-233-445-95")}, {"d_sum", 1.25}}));
            pers_1.append(row({{"year", year}, {"cod", cod}, {"num", num}, {"cod_f", QStringLiteral("123450")},
                {"name_f", QStringLiteral("Рентгенолаборант")}}));
        }
        person.close();
        pers_1.close();
        const QString file = dir.filePath(QStringLiteral("F125_c%1.7z").arg(i));
        kit::Archiver(kit::ProgramFolder(root))
            .pack(file,
                {QStringLiteral("tmp/serv.dbf"), QStringLiteral("tmp/common.dbf"), QStringLiteral("tmp/person.dbf"),
                    QStringLiteral("tmp/pers_1.dbf")},
                kit::PackCheck::Test);
        return file;
    }

    QTemporaryDir dir;
    QStringList files;
};

void BM_ImportOnePassport(benchmark::State& state)
{
    const OfficeImport archives;
    const bench_support::OfficeCopy office;
    const TransferImport import(kit::ProgramFolder(office.root), kit::Archiver(kit::ProgramFolder(office.root)));
    int next = 0;
    for (auto _ : state) {
        const auto result = import.importPassport(archives.files.at(next++ % OfficeImport::archives));
        if (!result.outcome.done()) {
            fprintf(stderr, "%s\n", qPrintable(result.outcome.lines.join(QStringLiteral(" | "))));
            state.SkipWithError("import failed");
        }
    }
    state.counters["target_s"] = 0.2;
}
BENCHMARK(BM_ImportOnePassport)->Unit(benchmark::kMillisecond)->Iterations(OfficeImport::archives);

void BM_YearArchive(benchmark::State& state)
{
    const Database& db = database();
    const TransferWriter writer(kit::ProgramFolder(db.site()), kit::Archiver(kit::ProgramFolder(db.site())));
    dbf::Table all_org2 = dbf::Table::open(db.site() + QStringLiteral("/dbf/all_org2.dbf"));
    for (auto _ : state) {
        if (!writer.writeYear(QStringLiteral("2010"), all_org2).done())
            state.SkipWithError("year archive failed");
    }
}
BENCHMARK(BM_YearArchive)->Unit(benchmark::kMillisecond);

void BM_Backup(benchmark::State& state)
{
    const Database& db = database();
    const BackupArchive backup(kit::ProgramFolder(db.site()), kit::Archiver(kit::ProgramFolder(db.site())));
    for (auto _ : state) {
        if (!backup.create().done())
            state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state)
{
    const Database& db = database();
    const BackupArchive backup(kit::ProgramFolder(db.site()), kit::Archiver(kit::ProgramFolder(db.site())));
    if (!backup.create().done())
        state.SkipWithError("backup failed");
    for (auto _ : state) {
        if (!backup.restore().done())
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
