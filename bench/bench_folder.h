#pragma once

// The folder of a benchmark's generated data: RADPASS_BENCH_DIR when set (kept
// and reused from run to run), otherwise a temporary folder for this run. The
// data are generated once, into the folder's `dbf`, when they are not there.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace bench_support {

inline QString benchRoot(const std::function<void(const QString& root)>& generate)
{
    static std::unique_ptr<QTemporaryDir> temporary;
    QString root = qEnvironmentVariable("RADPASS_BENCH_DIR");
    if (root.isEmpty()) {
        temporary = std::make_unique<QTemporaryDir>();
        root = temporary->path();
    }
    const QString ready = root + QStringLiteral("/dbf/ready");
    if (!QFile::exists(ready)) {
        std::fprintf(stderr, "generating the database in %s...\n", qPrintable(root));
        QDir().mkpath(root + QStringLiteral("/dbf"));
        generate(root);
        QFile(ready).open(QIODevice::WriteOnly);
    }
    return root;
}

} // namespace bench_support
