#include "medical_passport_folder.h"

#include "dbf/table.h"
#include "mkdata/data_folder.h"
#include "mkdata/shipped_layout.h"

#include <QDir>
#include <QFile>

namespace territorial::test {

void MedicalPassportFolder::work(bool archived, const QVariantMap& card)
{
    reports.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QDir(dir_->path()).mkpath(QStringLiteral("dbf"));
    mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Territorial), dbf());
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                            dbf() + u'/' + kit::ReportLibrary::fileName()));
    reports = std::make_unique<kit::ReportLibrary>(kit::ProgramFolder(dir_->path()),
                                                   [this](const QStringList& lines) { said << lines; });
    ASSERT_TRUE(reports->bind());
    reports->setPdfOutput(pdf());

    state = State();
    state.gnyearw = year_;
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.gctype = QStringLiteral("m");
    state.glyeare = !archived;
    state.glarch = archived;
    state.new_f = year_.toInt() >= 2006;
    state.sh_name = QStringLiteral("Больница ");
    state.name_w1 = QStringLiteral("Больница     ") + year_ + QStringLiteral(" год.");
    QVariantMap row = card;
    row.insert(QStringLiteral("year"), state.gnyearw);
    row.insert(QStringLiteral("cod"), state.gccodpr);
    row.insert(QStringLiteral("s_name"), QStringLiteral("Больница"));
    dbf::Table::open(path(QStringLiteral("common"))).append(row);
}

QList<QVariantMap> MedicalPassportFolder::rows(const QString& table) const
{
    QList<QVariantMap> out;
    dbf::Table t = dbf::Table::open(path(table));
    for (bool ok = t.first(); ok; ok = t.next())
        out << t.record();
    return out;
}

} // namespace territorial::test
