#pragma once

#include "qt_printers.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace shell_testing {

// A program folder of ZOL-C for one test: dbf laid out from data/ by the same
// code as the build, and empty tmp, archive and wrk.
class ShellFolder {
public:
    explicit ShellFolder(bool withData = true);

    QString root() const { return dir_.path(); }
    QString dbf() const { return root() + QStringLiteral("/dbf"); }
    QString file(const QString& name) const { return dbf() + u'/' + name; }

    // The data folders of the program, in the order the build gives them.
    static QStringList dataFolders();

    // Rows of a table, in stored order, as maps of field name to value.
    QList<QVariantMap> rows(const QString& table) const;
    void append(const QString& table, const QVariantMap& row) const;

private:
    QTemporaryDir dir_;
};

} // namespace shell_testing
