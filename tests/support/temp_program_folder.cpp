#include "temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testing_support {

TempProgramFolder::TempProgramFolder() : folder_(dir_.path())
{
    EXPECT_TRUE(dir_.isValid());
    folder_.ensureFolders();
}

QString TempProgramFolder::write(const QString& relative, const QByteArray& content) const
{
    const QString name = file(relative);
    QDir().mkpath(QFileInfo(name).path());
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(content);
    return name;
}

QByteArray TempProgramFolder::read(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace testing_support
