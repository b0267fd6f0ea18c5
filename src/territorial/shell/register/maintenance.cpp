#include "territorial/shell/register/maintenance.h"

#include "dbf/table.h"
#include "kit/report_library.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/passport_rows.h"

#include <QList>
#include <QPair>

#include <cmath>
#include <optional>

namespace territorial {

namespace {

using Renames = QList<QPair<QString, QString>>;

void sortedCopy(const QString& source, const QString& indexPath, const QString& key, const QString& target)
{
    dbf::Table from = dbf::Table::open(source);
    from.openIndex(indexPath, key);
    dbf::Table to = dbf::Table::open(target);
    to.zap();
    for (bool ok = from.first(); ok; ok = from.next())
        to.append(from.record(false), false);
}

// The current text for a stored one that begins with an earlier text, tried in order.
std::optional<QString> renamed(const QString& stored, const Renames& renames)
{
    const QString text = stored.trimmed();
    for (const auto& [earlier, current] : renames) {
        if (text.startsWith(earlier))
            return current;
    }
    return std::nullopt;
}

void renameField(const QString& path, QStringView field, const std::function<std::optional<QString>(const QString&)>& rename)
{
    dbf::Table t = dbf::Table::open(path);
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (const std::optional<QString> text = rename(t.text(field)))
            t.setValue(field, *text);
    }
}

// A catalogued table whose index is built anew from its rows, whatever its file holds.
dbf::Table openReindexed(const shared::Catalogue& catalogue, QStringView name)
{
    dbf::Table t = catalogue.openTable(name);
    t.reindex();
    return t;
}

bool sameCount(double a, double b)
{
    return std::fabs(a - b) < 0.5e-6;
}

double bandSum(const dbf::Table& t, QChar group)
{
    double sum = 0;
    for (int band = 1; band <= 7; ++band)
        sum += t.number(QStringLiteral("prs_%1%2").arg(group).arg(band));
    return sum;
}

} // namespace

void wrk07(const QString& dbfDir, const QString& wrkDir)
{
    sortedCopy(shared::Catalogue::tableFile(dbfDir, u"f_tableD"), shared::Catalogue::indexFile(dbfDir, u"f_tab"), QStringLiteral("file_n"),
               shared::Catalogue::tableFile(wrkDir, u"f_f"));
}

void wrk17(const QString& dbfDir, const QString& wrkDir)
{
    sortedCopy(shared::Catalogue::tableFile(dbfDir, u"dos3o"), shared::Catalogue::indexFile(dbfDir, u"f_tab1"), QStringLiteral("year+cod+typ+age"),
               shared::Catalogue::tableFile(wrkDir, u"f_f1"));
}

void wrk18(const QString& dbfDir, const QString& wrkDir)
{
    sortedCopy(shared::Catalogue::tableFile(dbfDir, u"met_dosf"), shared::Catalogue::indexFile(dbfDir, u"f_tab2"), QStringLiteral("year+cod"),
               shared::Catalogue::tableFile(wrkDir, u"f_f2"));
}

void wrk08(const QString& wrkDir)
{
    dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(wrkDir, u"f_f"));
    int k = 0;
    for (bool ok = t.first(); ok && k < 999; ok = t.next()) {
        ++k;
        t.setValue(u"nom", QString::number(1000 + k).right(3));
    }
}

QString currentOrganisationKind(const QString& stored)
{
    static const Renames renames{
        {QStringLiteral("медучреждение"), QStringLiteral("медучреждения")},
        {QStringLiteral("научное или учебное учреждение"), QStringLiteral("научные и учебные")},
        {QStringLiteral("промышленная"), QStringLiteral("промышленные")},
        {QStringLiteral("геологоразведочная"), QStringLiteral("геологоразведочные и добывающие")},
        {QStringLiteral("таможня"), QStringLiteral("таможенные")},
    };
    static const QStringList current{
        QStringLiteral("медучреждения"),   QStringLiteral("научные и учебные"),
        QStringLiteral("промышленные"),    QStringLiteral("геологоразведочные и добывающие"),
        QStringLiteral("таможенные"),      QStringLiteral("прочие"),
    };
    if (const std::optional<QString> text = renamed(stored, renames))
        return *text;
    // A kind that is already current stays: a second run must not lose the kinds.
    const QString text = stored.trimmed();
    if (current.contains(text))
        return text;
    return QStringLiteral("прочие");
}

void wrk10(const QString& dbfDir)
{
    renameField(shared::Catalogue::tableFile(dbfDir, u"common"), u"type",
                [](const QString& stored) -> std::optional<QString> { return currentOrganisationKind(stored); });
}

void wrk12(const QString& dbfDir)
{
    static const Renames renames{
        {QStringLiteral("Закрытые источники излучения"), QStringLiteral("Закрытые радионуклидные источники")},
        {QStringLiteral("Рентгеновские медицинские диагностические аппараты"),
         QStringLiteral("Рентгеновские медицинские аппараты")},
    };
    renameField(shared::Catalogue::tableFile(dbfDir, u"w_equipm"), u"name", [](const QString& s) { return renamed(s, renames); });
}

void wrk11(const QString& dbfDir)
{
    static const Renames renames{
        {QStringLiteral("обращение с радионуклидными отходами"), QStringLiteral("обращение с радиоактивными отходами")},
        {QStringLiteral("другие работы"), QStringLiteral("прочее")},
    };
    renameField(shared::Catalogue::tableFile(dbfDir, u"w_type"), u"type", [](const QString& s) { return renamed(s, renames); });
}

void wrk09(const QString& dbfDir)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    dbf::Table all = openReindexed(catalogue, u"all_org2");
    dbf::Table common = openReindexed(catalogue, u"common");
    const QString year = QStringLiteral("2005");
    for (qint64 recno : yearRows(all, year)) {
        all.goTo(recno);
        if (common.seek(common.makeKey({year, all.trimmedText(u"cod")}), dbf::SeekMode::WholeKey))
            common.setValue(u"s_name", all.text(u"s_name").trimmed());
    }
}

void wrk02(const QString& dbfDir, const ShowLines& sayOk)
{
    dbf::Table common = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"common"));
    for (bool ok = common.first(); ok; ok = common.next()) {
        if (common.trimmedText(u"year") != u"2004")
            continue;
        const QString cod = common.trimmedText(u"cod");
        const QString name = common.trimmedText(u"s_name");
        if (!sameCount(bandSum(common, u'a'), common.number(u"pers_a")))
            sayOk({QStringLiteral("A  -  "), cod, name});
        if (!sameCount(bandSum(common, u'b'), common.number(u"pers_b")))
            sayOk({QStringLiteral("B  -  "), cod, name});
    }
}

void wrk01(const QString& dbfDir)
{
    dbf::Table common = catalogueOf(dbfDir).openTable(u"common");
    for (qint64 recno : yearRows(common, QStringLiteral("2004"))) {
        common.goTo(recno);
        common.setValue(u"post_doc", QStringLiteral("Главный государственный санитарный врач по городу Туле"));
        common.setValue(u"name_doc", QStringLiteral("Самойлов Н.А."));
        common.setValue(u"okdp", QString());
        common.setValue(u"region", QStringLiteral("Тула"));
        common.setValue(u"city", QStringLiteral("Тула"));
    }
}

void wrk_pr7(kit::ReportLibrary& reports)
{
    if (!reports.isBound())
        reports.bind();
    reports.RunDial(QStringLiteral("wrk\\wrk_pr7.sab"), 1);
}

} // namespace territorial
