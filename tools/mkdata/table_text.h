#pragma once

#include "dbf/field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace mkdata {

// One table of data/ as text: its layout and its rows (see data/README.md).
struct TableText {
    QString name; // the table's file name without extension, case kept
    QList<dbf::Field> fields;
    QList<QVariantMap> rows;
};

// The .tbl file of a table named in a "fields_of" line; empty when there is none.
using TableSource = std::function<QString(const QString& name)>;

// Reads a .tbl file; throws dbf::Error naming the file and line on any fault. A line
// "fields_of <table>" among the fields takes that table's fields there, found through
// `sourceOf` (by default <table>.tbl beside the file).
TableText readTableText(const QString& path, const TableSource& sourceOf = {});

} // namespace mkdata
