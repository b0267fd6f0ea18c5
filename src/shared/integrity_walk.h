#pragma once

#include "shared/catalogue.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace shared {

// The start's integrity check over a program's catalogue: every listed file must
// exist; every listed table but the catalogues themselves is opened, packed and
// reindexed as the program asks. A table the store had to repair while opening
// it (its warnings) is damaged and left as it is. The walk stops at the first
// fault. The texts are the program's own.
struct IntegrityWalk {
    QString catalogue;     // "f_tableD", "f_tab12"
    QString ownPrefix;     // tables whose names begin with it are not opened
    bool packEveryTable = false; // false: only tables with a key are packed
    // The message when the catalogue itself is missing.
    std::function<QStringList()> missingCatalogue;
    // The message of a listed file that is missing, by the row and its program path ("dbf\serv.dbf").
    std::function<QStringList(const CatalogueRow&, const QString& programPath)> missingFile;
    // The message of a file that cannot be read.
    std::function<QStringList(const QString& programPath, const QString& what)> damagedFile;

    // Runs the walk over the folder; the lines of the message that reports the
    // failure, or an empty list when every file passed.
    QStringList run(const QString& dbfFolder) const;
};

// The start's message when a table could not be written for a full disk: the
// table is sound and was left as it was, and a restore would throw good rows away.
QStringList diskFullAtStart(const QString& programPath, const QString& what);
// The same when the system failed an open or a write otherwise.
QStringList systemFaultAtStart(const QString& programPath, const QString& what);

} // namespace shared
