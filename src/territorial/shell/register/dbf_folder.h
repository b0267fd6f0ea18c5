#pragma once

#include "shared/a_index.h"

#include <QString>
#include <QStringView>

namespace territorial {

// Paths of the tables and index files of a `dbf` folder; the store finds a
// table whatever the case of its name, an index file is found here.
inline QString tableFile(const QString& dbfDir, QStringView name)
{
    return dbfDir + u'/' + name.toString() + QStringLiteral(".dbf");
}

inline QString indexFile(const QString& dbfDir, QStringView name)
{
    return shared::indexFileOf(dbfDir, name.toString());
}

} // namespace territorial
