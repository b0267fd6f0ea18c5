#pragma once

#include <QString>
#include <QStringList>

namespace territorial {

// The walk of the integrity check over the catalogue f_tableD: every listed file
// must exist; every listed table (but the catalogue itself) is opened, and one
// with a key expression is reindexed into dbf\<file_n>.idx and packed.
class IntegrityCheck {
public:
    // Runs the walk; returns the lines of the message that reports the failure,
    // or an empty list when every file passed. The walk stops at the first fault.
    static QStringList run(const QString& dbfFolder);

    // The message of a missing or unreadable file, by its program path ("dbf\serv.dbf").
    static QStringList missingFile(const QString& programPath);
    static QStringList damagedFile(const QString& programPath, const QString& what);
};

} // namespace territorial
