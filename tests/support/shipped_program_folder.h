#pragma once

#include "mkdata/shipped_layout.h"

#include "kit/program_folder.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace testing_support {

// A program folder for one test laid out as the build ships it (dbf made from
// data/ by the build's own code, empty tmp, archive and wrk); removed at the end.
class ShippedProgramFolder {
public:
    explicit ShippedProgramFolder(mkdata::Program program);

    QString root() const { return dir_.path(); }
    QString dbf() const { return root() + QStringLiteral("/dbf"); }
    // A file of dbf by its name ("common.dbf").
    QString file(const QString& name) const { return dbf() + u'/' + name; }
    kit::ProgramFolder folder() const { return kit::ProgramFolder(root()); }

    // Rows of a table of dbf, in stored order, as maps of field name to value.
    QList<QVariantMap> rows(const QString& table) const;
    void append(const QString& table, const QVariantMap& row) const;

private:
    QTemporaryDir dir_;
};

} // namespace testing_support
