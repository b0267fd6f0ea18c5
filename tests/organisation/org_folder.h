#pragma once

#include "qt_printers.h"

#include "kit/program_folder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace org_testing {

// A program folder of QX-12 for one test: dbf laid out from data/ by the same
// code as the build, and empty tmp, archive and wrk.
class OrgFolder {
public:
    OrgFolder();

    QString root() const { return dir_.path(); }
    QString dbf() const { return root() + QStringLiteral("/dbf"); }
    QString file(const QString& name) const { return dbf() + u'/' + name; }
    kit::ProgramFolder folder() const { return kit::ProgramFolder(root()); }

    static QStringList dataFolders();

    QList<QVariantMap> rows(const QString& table) const;
    void append(const QString& table, const QVariantMap& row) const;
    // The installation registered as 781iQ (subject 78, department 5, organisation 12).
    void registerInstallation(const QString& code = QStringLiteral("781iQ")) const;

private:
    QTemporaryDir dir_;
};

// A row of year and code with more fields.
QVariantMap row(const QString& year, const QString& cod, QVariantMap more = {});

} // namespace org_testing
