#include "report/report_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ResolvePath, FindsTheProgramsPathsWhateverTheCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dbf"));
    QDir(dir.path()).mkpath(QStringLiteral("Wrk"));
    for (const char* name : {"dbf/f1_dos1p.sab", "Wrk/wrk_pr7.sab"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char16_t* path;
        const char* expected; // under the folder
    } cases[] = {
        {u"dbf\\f1_Dos1p.sab", "dbf/f1_dos1p.sab"},
        {u"DBF\\F1_DOS1P.SAB", "dbf/f1_dos1p.sab"},
        {u"wrk\\wrk_pr7.sab", "Wrk/wrk_pr7.sab"},
        {u"dbf/f1_dos1p.sab", "dbf/f1_dos1p.sab"},
        {u"dbf\\missing.sab", "dbf/missing.sab"},
        {u"dbf", "dbf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::resolvePath(dir.path(), QString::fromUtf16(c.path)), dir.filePath(QString::fromLatin1(c.expected)))
            << QString::fromUtf16(c.path).toStdString();
    const QString absolute = dir.filePath(QStringLiteral("DBF/F1_DOS1P.SAB"));
    EXPECT_EQ(report::resolvePath(QStringLiteral("/elsewhere"), absolute), dir.filePath(QStringLiteral("dbf/f1_dos1p.sab")));
}

} // namespace
