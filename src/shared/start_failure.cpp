#include "shared/start_failure.h"

#include "shared/catalogue.h"
#include "shared/integrity_walk.h"

#include "dbf/error.h"
#include "kit/failure.h"

#include <QFileInfo>

namespace shared {

QStringList StartFailure::of(const QString& dbfFolder, const QStringList& needed, const std::function<void()>& work) const
{
    for (const QString& name : needed) {
        if (!QFileInfo(Catalogue::tableFile(dbfFolder, name)).isFile())
            return missing(QStringLiteral("dbf\\") + name + QStringLiteral(".dbf"));
    }
    try {
        work();
    } catch (const dbf::Error& e) {
        // A table read only on the first start (srf) is told as missing when it is.
        const QString programPath = QStringLiteral("dbf\\") + QFileInfo(e.file()).fileName();
        if (!e.file().isEmpty() && !QFileInfo::exists(e.file()))
            return missing(programPath);
        if (kit::diskFull(e.message()))
            return diskFullAtStart(programPath, e.message());
        return damaged(programPath, e.message());
    }
    return {};
}

} // namespace shared
