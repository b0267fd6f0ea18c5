#pragma once

#include <QString>
#include <QStringView>

namespace territorial {

// Paths of the tables and index files of a `dbf` folder.
inline QString tableFile(const QString& dbfDir, QStringView name)
{
    return dbfDir + u'/' + name.toString() + QStringLiteral(".dbf");
}

inline QString indexFile(const QString& dbfDir, QStringView name)
{
    return dbfDir + u'/' + name.toString() + QStringLiteral(".idx");
}

} // namespace territorial
