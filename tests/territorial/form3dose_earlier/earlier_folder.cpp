#include "earlier_folder.h"

#include "dbf/table.h"
#include "mkdata/data_folder.h"

#include <QDir>
#include <QFile>

namespace territorial::test {

void EarlierFolder::work(bool archived, const QVariantMap& card)
{
    reports.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QDir(dir_->path()).mkpath(QStringLiteral("dbf"));
    const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
    mkdata::buildDbfFolder({source + QStringLiteral("/data/common"), source + QStringLiteral("/data/territorial")}, dbf());
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            dbf() + u'/' + kit::ReportLibrary::fileName()));
    reports = std::make_unique<kit::ReportLibrary>(kit::ProgramFolder(dir_->path()),
                                                   [this](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(reports->bind());
    reports->setPdfOutput(pdf());

    state = State();
    state.gnyearw = QStringLiteral("2005");
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.gctype = QStringLiteral("m");
    state.glyeare = !archived;
    state.glarch = archived;
    state.new_f = false;
    state.sh_name = QStringLiteral("Больница ");
    state.name_w1 = QStringLiteral("Больница     2005 год.");
    QVariantMap values = card;
    values.insert(QStringLiteral("s_name"), QStringLiteral("Больница"));
    add(QStringLiteral("common"), values);
}

QList<QVariantMap> EarlierFolder::rows(const QString& table) const
{
    QList<QVariantMap> out;
    dbf::Table t = dbf::Table::open(path(table));
    for (bool ok = t.first(); ok; ok = t.next())
        out << t.record();
    return out;
}

QVariantMap EarlierFolder::row(const QString& codes) const
{
    for (const QVariantMap& r : rows(QStringLiteral("dos3o")))
        if (r.value(QStringLiteral("cod")).toString() == state.gccodpr
            && (r.value(QStringLiteral("typ")).toString() + r.value(QStringLiteral("age")).toString()).startsWith(codes))
            return r;
    return {};
}

void EarlierFolder::add(const QString& table, const QVariantMap& values) const
{
    QVariantMap r = values;
    if (!r.contains(QStringLiteral("year")))
        r.insert(QStringLiteral("year"), state.gnyearw);
    if (!r.contains(QStringLiteral("cod")))
        r.insert(QStringLiteral("cod"), state.gccodpr);
    dbf::Table::open(path(table)).append(r);
}

void EarlierFolder::addRow(const QString& typ, const QString& age, const QVariantMap& cells) const
{
    QVariantMap r = cells;
    r.insert(QStringLiteral("typ"), typ);
    r.insert(QStringLiteral("age"), age);
    add(QStringLiteral("dos3o"), r);
}

} // namespace territorial::test
