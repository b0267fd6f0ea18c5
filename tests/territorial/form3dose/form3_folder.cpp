#include "form3_folder.h"

#include "dbf/table.h"
#include "mkdata/data_folder.h"

#include <QDir>
#include <QFile>

namespace territorial::test {

void Form3Folder::work(bool archived, const QVariantMap& card)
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
    state.gnyearw = QStringLiteral("2007");
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.gctype = QStringLiteral("m");
    state.glyeare = !archived;
    state.glarch = archived;
    state.new_f = true;
    state.sh_name = QStringLiteral("Больница ");
    state.name_w1 = QStringLiteral("Больница     2007 год.");
    QVariantMap row = card;
    row.insert(QStringLiteral("year"), state.gnyearw);
    row.insert(QStringLiteral("cod"), state.gccodpr);
    row.insert(QStringLiteral("s_name"), QStringLiteral("Больница"));
    dbf::Table::open(path(QStringLiteral("common"))).append(row);
}

QList<QVariantMap> Form3Folder::rows(const QString& table) const
{
    QList<QVariantMap> out;
    dbf::Table t = dbf::Table::open(path(table));
    for (bool ok = t.first(); ok; ok = t.next())
        out << t.record();
    return out;
}

QVariantMap Form3Folder::record(const QString& table, const QString& typ) const
{
    for (const QVariantMap& row : rows(table))
        if (row.value(QStringLiteral("cod")).toString() == state.gccodpr
            && (typ.isEmpty() || row.value(QStringLiteral("typ")).toString() == typ))
            return row;
    return {};
}

void Form3Folder::add(const QString& table, const QString& typ, const QVariantMap& cells) const
{
    QVariantMap row = cells;
    row.insert(QStringLiteral("year"), state.gnyearw);
    row.insert(QStringLiteral("cod"), state.gccodpr);
    if (!typ.isEmpty())
        row.insert(QStringLiteral("typ"), typ);
    dbf::Table::open(path(table)).append(row);
}

void Form3Folder::setReference(const QVariantMap& doses) const
{
    dbf::Table t = dbf::Table::open(path(QStringLiteral("s_dos")));
    t.first();
    t.setRecord(doses);
}

} // namespace territorial::test
