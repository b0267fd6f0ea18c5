#include "shared/backup.h"

#include "dbf/table.h"
#include "temp_program_folder.h"

#include <QFile>

#include <gtest/gtest.h>

using testing_support::TempProgramFolder;

namespace {

dbf::Field c(const char* name, int width) { return {QString::fromLatin1(name), 'C', width, 0}; }
dbf::Field l(const char* name) { return {QString::fromLatin1(name), 'L', 1, 0}; }

// The backup as another program would use it: its own catalogue, archive and texts.
class OtherProgramsBackup : public testing::Test {
protected:
    void SetUp() override
    {
        dbf::Table catalogue = dbf::Table::create(dir.file(QStringLiteral("dbf/f_tab12.dbf")),
            {c("file_n", 12), c("file_e", 3), c("file_i", 100), l("copy_o"), l("exp_o"), l("in_o"), l("del_o")});
        for (const char* name : {"f_tab12", "serv"})
            catalogue.append({{QStringLiteral("file_n"), QString::fromLatin1(name)}, {QStringLiteral("file_e"), QStringLiteral("dbf")}});
        setServ(QStringLiteral("QX-12"));
    }

    void setServ(const QString& prg_n) const
    {
        const QString file = dir.file(QStringLiteral("dbf/serv.dbf"));
        if (!QFile::exists(file))
            dbf::Table::create(file, {c("prg_n", 10)}).appendBlank();
        dbf::Table serv = dbf::Table::open(file);
        serv.first();
        serv.setValue(u"prg_n", prg_n);
    }
    QString serv() const
    {
        dbf::Table serv = dbf::Table::open(dir.file(QStringLiteral("dbf/serv.dbf")));
        serv.first();
        return serv.text(u"prg_n").trimmed();
    }

    static shared::Backup::Texts texts()
    {
        return {QStringLiteral("not created"), {QStringLiteral("created")}, QStringLiteral("not possible"),
                QStringLiteral("missing"), QStringLiteral("damaged"), QStringLiteral("foreign"),
                QStringLiteral("unchanged"), {QStringLiteral("restored")}};
    }

    TempProgramFolder dir;
    shared::Backup backup{dir.folder(), kit::Archiver(dir.folder()), QStringLiteral("archive/Arch_12.7z"),
                          QStringLiteral("f_tab12"), texts()};
};

TEST_F(OtherProgramsBackup, TakesItsCatalogueArchiveAndTexts)
{
    EXPECT_EQ(backup.restore().lines, (QStringList{QStringLiteral("not possible"), QString(), QStringLiteral("missing")}));

    const shared::Outcome made = backup.create();
    ASSERT_TRUE(made.done()) << made.lines.join(u'|').toStdString();
    EXPECT_EQ(made.lines, QStringList{QStringLiteral("created")});
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("archive/Arch_12.7z"))));

    setServ(QStringLiteral("changed"));
    const shared::Outcome restored = backup.restore();
    ASSERT_TRUE(restored.done()) << restored.lines.join(u'|').toStdString();
    EXPECT_EQ(restored.lines, QStringList{QStringLiteral("restored")});
    EXPECT_EQ(serv(), QStringLiteral("QX-12"));

    // A backup without this program's catalogue is foreign to it.
    QFile::remove(dir.file(QStringLiteral("dbf/f_tab12.dbf")));
    ASSERT_TRUE(backup.create().done());
    setServ(QStringLiteral("kept"));
    const shared::Outcome refused = backup.restore();
    EXPECT_EQ(refused.kind, shared::Outcome::Kind::Refused);
    EXPECT_EQ(refused.lines, (QStringList{QStringLiteral("not possible"), QString(), QStringLiteral("foreign"), QString(),
                                          QStringLiteral("unchanged")}));
    EXPECT_EQ(serv(), QStringLiteral("kept"));
}

} // namespace
