#pragma once

// QX-12 over a large database: 20 report years of 1,000 organisation-years,
// 1,000,000 rows in person and pers_1, 200,000 in person_a, idk_ext and idk_int,
// laid out over the shipped tables and catalogue; 50,000 staff a year.
#include "mkdata/shipped_layout.h"

#include "dbf/table.h"

#include <QDir>
#include <QString>

namespace organisation_database {

constexpr int years = 20;
constexpr int perYear = 1000;
constexpr qint64 staffRows = 1000000;
constexpr qint64 citizenRows = 200000;

inline QString code(const QString& installation, int serial)
{
    return installation + QChar(serial % 2 ? u'm' : u'c') + u'p' + QStringLiteral("%1").arg(serial, 5, 10, QChar(u'0'));
}

inline QString year(int y) { return QString::number(1990 + y); }

inline void generate(const QString& root)
{
    mkdata::layOutProgramFolder(root, mkdata::Program::Organisation);
    const QString dbf = root + QStringLiteral("/dbf");
    const auto open = [&dbf](const char* name) { return dbf::Table::open(dbf + u'/' + QString::fromLatin1(name) + QStringLiteral(".dbf")); };

    dbf::Table servC = open("serv_c");
    servC.append({{QStringLiteral("cod"), QStringLiteral("781iQ")}, {QStringLiteral("region"), QStringLiteral("г. Санкт-Петербург")}});
    servC.close();
    dbf::Table reg = open("all_org2");
    dbf::Table common = open("common");
    for (int y = 0; y < years; ++y) {
        for (int n = 1; n <= perYear; ++n) {
            const QString name = QStringLiteral("Организация %1").arg((n * 7919) % 100000);
            reg.append({{QStringLiteral("year"), year(y)}, {QStringLiteral("cod"), code(QStringLiteral("781iQ"), n)},
                {QStringLiteral("s_name"), name}});
            common.append({{QStringLiteral("year"), year(y)}, {QStringLiteral("cod"), code(QStringLiteral("781iQ"), n)},
                {QStringLiteral("s_name"), name}, {QStringLiteral("name"), name}, {QStringLiteral("pers_a"), n % 50}});
        }
    }
    reg.close();
    common.close();

    // Written in an order other than the key's, as a real installation's would be.
    const auto persons = [&](const char* table, qint64 rows, bool named) {
        dbf::Table t = open(table);
        for (qint64 i = 0; i < rows; ++i) {
            const int passport = int(i % (years * perYear));
            const qint64 person = i / (years * perYear) + 1;
            QVariantMap r = {{QStringLiteral("year"), year(passport / perYear)},
                {QStringLiteral("cod"), code(QStringLiteral("781iQ"), passport % perYear + 1)},
                {QStringLiteral("num"), QStringLiteral("%1").arg(person, 5, 10, QChar(u'0'))}};
            if (named) {
                r[QStringLiteral("name")] = QStringLiteral("Иванов Иван %1").arg(i);
                r[QStringLiteral("d_ext")] = double(i % 2000) / 100.0;
            } else {
                r[QStringLiteral("dose1")] = double(i % 2000) / 100.0;
            }
            t.append(r);
        }
        t.close();
    };
    persons("person", staffRows, true);
    persons("pers_1", staffRows, false);
    persons("person_a", citizenRows, true);
    persons("idk_ext", citizenRows, false);
    persons("idk_int", citizenRows, false);
}

} // namespace organisation_database
