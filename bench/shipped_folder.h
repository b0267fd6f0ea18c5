#pragma once

// A temporary dbf folder holding the tables ZOL-C ships, made from data/ by the
// build's own tool, for the benchmarks that fill it with an office's rows.
#include "mkdata/data_folder.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench_support {

struct ShippedFolder {
    QTemporaryDir dir;
    QString dbf;

    ShippedFolder() : dbf(dir.filePath(QStringLiteral("dbf")))
    {
        QDir().mkpath(dbf);
        const QString source = QStringLiteral(RADPASS_SOURCE_DIR);
        mkdata::buildDbfFolder({source + QStringLiteral("/data/common"), source + QStringLiteral("/data/territorial")}, dbf);
    }
};

} // namespace bench_support
