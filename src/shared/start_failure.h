#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace shared {

// The start's own use of tables before the integrity check: each of `needed`
// must be in the dbf folder, then `work` runs. The lines of the check's message
// for the first table missing or damaged (a dbf::Error of `work` names it), or
// none.
struct StartFailure {
    std::function<QStringList(const QString& programPath)> missing;
    std::function<QStringList(const QString& programPath, const QString& what)> damaged;

    QStringList of(const QString& dbfFolder, const QStringList& needed, const std::function<void()>& work) const;
};

} // namespace shared
