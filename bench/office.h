#pragma once

// A large territorial office on the layouts ZOL-C ships: the dbf folder made from
// data/ by mkdata's code, then filled with twenty years of 2,000 organisations,
// 100 staff members each: 40,000 passports in all_org2 and common (with memo
// texts), 4,000,000 rows in person and in pers_1. Rows are stored as an office
// gathers them: year after year, the organisations of a year in the order their
// archives came in, each one's staff in their numbers' order.
//
// Made once into the build folder (bench-data/office) and kept while data/ and
// this generator are unchanged.
#include "dbf/codepage.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "dbf/table_layout.h"
#include "dbf/table_writer.h"
#include "dbf/value_codec.h"
#include "mkdata/data_folder.h"
#include "mkdata/shipped_layout.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace bench_support {

struct OfficeSize {
    int organisations = 2000;
    int years = 20;
    int staff = 100;
    int firstYear = 2006;
    qint64 passports() const { return qint64(organisations) * years; }
    qint64 staffRows() const { return passports() * staff; }
};

// Peak resident memory of this process since the last resetPeakMemory(), in MB.
inline void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
inline double peakMemoryMB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    struct rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

namespace office_detail {

inline const char* const kSurnames[] = {"Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов", "Попов", "Васильев",
    "Соколов", "Михайлов", "Новиков", "Фёдоров", "Морозов", "Волков", "Алексеев", "Лебедев", "Семёнов", "Егоров",
    "Павлов", "Козлов", "Степанов", "Николаев", "Орлов", "Андреев", "Макаров", "Никитин", "Захаров", "Зайцев",
    "Соловьёв", "Борисов", "Яковлев", "Григорьев", "Романов", "Воробьёв", "Сергеев", "Кузьмин", "Фролов"};
inline const char* const kNames[] = {"Александр", "Сергей", "Андрей", "Алексей", "Дмитрий", "Елена", "Ольга",
    "Татьяна", "Наталья", "Ирина", "Михаил", "Владимир", "Николай", "Анна", "Мария", "Юрий", "Светлана", "Игорь"};
inline const char* const kPatronymics[] = {"Александрович", "Сергеевич", "Иванович", "Петрович", "Николаевич",
    "Владимирович", "Михайлович", "Юрьевич", "Викторович", "Андреевич", "Олегович", "Борисович"};
inline const char* const kPosts[] = {"Врач-рентгенолог", "Рентгенолаборант", "Инженер-дефектоскопист",
    "Медицинская сестра", "Оператор установки", "Лаборант", "Инженер по радиационной безопасности",
    "Техник-дозиметрист", "Начальник лаборатории", "Слесарь КИПиА"};
inline const char* const kKinds[] = {"Больница", "Поликлиника", "Завод", "Комбинат", "Лаборатория", "Диспансер",
    "Стоматология", "Институт", "Депо", "Таможня"};

inline QString u(const char* s) { return QString::fromUtf8(s); }

template <size_t N>
const char* pick(const char* const (&list)[N], quint32 h)
{
    return list[h % N];
}

inline quint32 mix(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// A row image of a table written byte by byte, fields by name.
class RowImage {
public:
    explicit RowImage(const dbf::TableLayout& layout) : layout_(layout), blank_(layout.recordLength, ' ')
    {
        for (const dbf::Column& c : layout.columns)
            dbf::codec::blank(c, blank_.data());
        row_ = blank_;
    }
    void clear() { std::memcpy(row_.data(), blank_.constData(), size_t(row_.size())); }
    int column(const char* name) const
    {
        for (int i = 0; i < int(layout_.columns.size()); ++i)
            if (layout_.columns[size_t(i)].field.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        std::fprintf(stderr, "no field %s\n", name);
        std::abort();
    }
    void text(int col, const QByteArray& bytes)
    {
        const dbf::Column& c = layout_.columns[size_t(col)];
        std::memcpy(row_.data() + c.offset, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), c.field.width)));
    }
    void text(int col, const QString& s) { text(col, *dbf::cp1251::encode(s)); }
    void number(int col, double v)
    {
        const dbf::Column& c = layout_.columns[size_t(col)];
        text(col, *dbf::formatNumber(v, c.field.width, c.field.decimals));
    }
    const char* data() const { return row_.constData(); }

private:
    const dbf::TableLayout& layout_;
    QByteArray blank_;
    QByteArray row_;
};

// A table of the folder rewritten with generated rows (no memo fields).
template <typename Fill>
void writeRows(const QString& path, qint64 rows, Fill fill)
{
    dbf::TableLayout layout;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        layout = dbf::TableLayout::read(f, path);
    }
    layout.recordCount = 0;
    dbf::TableWriter writer(path, layout, dbf::MemoFile::Kind::Fpt, dbf::MemoFile::kDefaultBlockSize);
    RowImage row(layout);
    for (qint64 i = 0; i < rows; ++i) {
        row.clear();
        fill(row, i);
        writer.add(row.data(), nullptr, path, i + 1);
    }
    writer.commit();
}

struct Organisation {
    QString cod;
    QString shortName;
    QString name;
};

inline std::vector<Organisation> organisations(const OfficeSize& size)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<Organisation> list;
    std::mt19937 random(14);
    QSet<QString> taken;
    for (int i = 0; i < size.organisations; ++i) {
        QString installation;
        do {
            installation = QStringLiteral("05");
            for (int k = 0; k < 3; ++k)
                installation += QChar::fromLatin1(digits[random() % 62]);
        } while (taken.contains(installation));
        taken.insert(installation);
        const bool medical = random() % 10 < 3;
        const QString kind = u(pick(kKinds, mix(i, 1) + (medical ? 0 : 2)));
        const QString shortName = QStringLiteral("%1 №%2").arg(kind).arg(i + 1);
        list.push_back({installation + (medical ? u'm' : u'c') + QStringLiteral("p00001"), shortName,
            QStringLiteral("Государственное учреждение «%1» города Махачкалы").arg(shortName)});
    }
    return list;
}

inline void generate(const QString& dbf, const OfficeSize& size)
{
    mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Territorial), dbf);
    const std::vector<Organisation> orgs = organisations(size);

    // The order in which the archives of each year came in.
    std::vector<std::vector<int>> arrival(size_t(size.years));
    std::mt19937 random(12);
    for (auto& order : arrival) {
        order.resize(orgs.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
    }
    const auto passportOf = [&](qint64 p) { return arrival[size_t(p / size.organisations)][size_t(p % size.organisations)]; };
    const auto yearOf = [&](qint64 p) { return QString::number(size.firstYear + int(p / size.organisations)); };

    {
        dbf::Table reg = dbf::Table::open(dbf + QStringLiteral("/all_org2.dbf"));
        dbf::Table common = dbf::Table::open(dbf + QStringLiteral("/common.dbf"));
        const QString memo = QStringLiteral("Радиационный контроль проведён в полном объёме. ").repeated(8);
        for (qint64 p = 0; p < size.passports(); ++p) {
            const Organisation& o = orgs[size_t(passportOf(p))];
            const QString year = yearOf(p);
            reg.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), o.cod}, {QStringLiteral("s_name"), o.shortName},
                {QStringLiteral("arch"), p < size.passports() - size.organisations}, {QStringLiteral("date_in"), QDate(year.toInt() + 1, 1 + int(p % 12), 1 + int(p % 28))}});
            common.append({{QStringLiteral("year"), year}, {QStringLiteral("cod"), o.cod}, {QStringLiteral("arch"), false},
                {QStringLiteral("name"), o.name}, {QStringLiteral("s_name"), o.shortName},
                {QStringLiteral("ved"), QStringLiteral("Министерство здравоохранения Республики Дагестан")},
                {QStringLiteral("type"), QStringLiteral("Медицинская организация")}, {QStringLiteral("index"), QStringLiteral("367000")},
                {QStringLiteral("region"), QStringLiteral("Республика Дагестан")}, {QStringLiteral("city"), QStringLiteral("Махачкала")},
                {QStringLiteral("street"), QStringLiteral("ул. Ленина")}, {QStringLiteral("house"), QString::number(p % 200 + 1)},
                {QStringLiteral("phone"), QStringLiteral("(8722) 67-00-%1").arg(p % 100, 2, 10, QLatin1Char('0'))},
                {QStringLiteral("okpo"), QStringLiteral("%1").arg(10000000 + passportOf(p))},
                {QStringLiteral("chief"), u(pick(kSurnames, mix(passportOf(p), 7))) + QStringLiteral(" А.В.")},
                {QStringLiteral("pers_a"), size.staff}, {QStringLiteral("pers_b"), size.staff / 4},
                {QStringLiteral("col_a"), 1.25 * double(p % 40)},
                {QStringLiteral("p_4"), p % 3 == 0 ? memo : QString()}, {QStringLiteral("p_8"), p % 2 == 0 ? memo : QString()}});
        }
    }

    const auto staffName = [&](int org, int num) {
        const quint32 h = mix(quint32(org), quint32(num));
        return u(pick(kSurnames, h)) + u' ' + u(pick(kNames, h >> 8)) + u' ' + u(pick(kPatronymics, h >> 16));
    };
    // Names and posts in the file's bytes, made once.
    std::vector<QByteArray> names(orgs.size() * size_t(size.staff));
    for (size_t o = 0; o < orgs.size(); ++o)
        for (int n = 0; n < size.staff; ++n)
            names[o * size_t(size.staff) + size_t(n)] = *dbf::cp1251::encode(staffName(int(o), n));
    std::vector<QByteArray> years, cods;
    for (int y = 0; y < size.years; ++y)
        years.push_back(QByteArray::number(size.firstYear + y));
    for (const Organisation& o : orgs)
        cods.push_back(o.cod.toLatin1());
    std::vector<QByteArray> nums;
    for (int n = 1; n <= size.staff; ++n)
        nums.push_back(QByteArray::number(n).rightJustified(5, '0'));

    struct Columns {
        int year, cod, num, name, dateBd, numIns, sex, dExt, dInt, dSum;
    };
    writeRows(dbf + QStringLiteral("/person.dbf"), size.staffRows(), [&, c = std::optional<Columns>()](RowImage& row, qint64 i) mutable {
        if (!c)
            c = Columns{row.column("year"), row.column("cod"), row.column("num"), row.column("name"), row.column("date_bd"),
                row.column("num_ins"), row.column("sex"), row.column("d_ext"), row.column("d_int"), row.column("d_sum")};
        const qint64 p = i / size.staff;
        const int org = passportOf(p);
        const int n = int(i % size.staff);
        const quint32 h = mix(quint32(org), quint32(n));
        row.text(c->year, years[size_t(p / size.organisations)]);
        row.text(c->cod, cods[size_t(org)]);
        row.text(c->num, nums[size_t(n)]);
        row.text(c->name, names[size_t(org) * size_t(size.staff) + size_t(n)]);
        row.text(c->dateBd, QByteArray::number(19500101 + (h % 40) * 10000 + (h >> 8) % 12 * 100 + (h >> 12) % 28));
        row.text(c->numIns, QByteArray::number(10000000000ll + h));
        row.text(c->sex, (h & 1) ? QByteArray("\xcc") : QByteArray("\xc6"));
        const double ext = double((h >> 4) % 5000) / 1000.0;
        const double internal = double((h >> 9) % 700) / 1000.0;
        row.number(c->dExt, ext);
        row.number(c->dInt, internal);
        row.number(c->dSum, ext + internal);
    });
    std::vector<QByteArray> posts;
    for (const char* post : kPosts)
        posts.push_back(*dbf::cp1251::encode(u(post)));
    writeRows(dbf + QStringLiteral("/pers_1.dbf"), size.staffRows(), [&, c = std::optional<std::array<int, 5>>()](RowImage& row, qint64 i) mutable {
        if (!c)
            c = std::array<int, 5>{row.column("year"), row.column("cod"), row.column("num"), row.column("cod_f"), row.column("name_f")};
        const qint64 p = i / size.staff;
        const int org = passportOf(p);
        const int n = int(i % size.staff);
        const quint32 h = mix(quint32(org), quint32(n));
        row.text((*c)[0], years[size_t(p / size.organisations)]);
        row.text((*c)[1], cods[size_t(org)]);
        row.text((*c)[2], nums[size_t(n)]);
        row.text((*c)[3], QByteArray::number(20000 + h % 9000));
        row.text((*c)[4], posts[h % posts.size()]);
    });
}

// What the office is made of: data/'s tables and this generator's version.
inline QByteArray fingerprint(const OfficeSize& size)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray("office 1 ") + QByteArray::number(size.staffRows()));
    for (const QString& dir : mkdata::shippedDataFolders(mkdata::Program::Territorial)) {
        QStringList files = QDir(dir).entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile f(dir + u'/' + name);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(f.readAll());
        }
    }
    return hash.result().toHex();
}

} // namespace office_detail

// The program folder of the office (its dbf, tmp and archive folders); made on
// first use, or again when data/ changed.
inline QString officeFolder(const OfficeSize& size = {})
{
    static QString made;
    if (!made.isEmpty())
        return made;
    const QString root = QStringLiteral(RADPASS_BENCH_CACHE) + QStringLiteral("/office-%1").arg(size.staffRows());
    const QString dbf = root + QStringLiteral("/dbf");
    const QString ready = root + QStringLiteral("/ready");
    const QByteArray print = office_detail::fingerprint(size);
    QFile marker(ready);
    if (!marker.open(QIODevice::ReadOnly) || marker.readAll() != print) {
        marker.close();
        std::fprintf(stderr, "generating the office in %s...\n", qPrintable(root));
        QDir(root).removeRecursively();
        for (const char* sub : {"dbf", "tmp", "archive"})
            QDir().mkpath(root + u'/' + QLatin1String(sub));
        office_detail::generate(dbf, size);
        QFile out(ready);
        out.open(QIODevice::WriteOnly);
        out.write(print);
    }
    made = root;
    return made;
}

// A copy of the office's program folder for a benchmark that changes it; removed with the object.
struct OfficeCopy {
    QTemporaryDir dir{QStringLiteral(RADPASS_BENCH_CACHE) + QStringLiteral("/copy-XXXXXX")};
    QString root = dir.path();
    OfficeCopy()
    {
        const QString from = officeFolder();
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = root + file.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        for (const char* sub : {"tmp", "archive"})
            QDir().mkpath(root + u'/' + QLatin1String(sub));
    }
};

} // namespace bench_support
