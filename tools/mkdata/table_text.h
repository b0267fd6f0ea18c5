#pragma once

#include "dbf/field.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mkdata {

// One table of data/ as text: its layout and its rows (see data/README.md).
struct TableText {
    QString name; // the table's file name without extension, case kept
    QList<dbf::Field> fields;
    QList<QVariantMap> rows;
};

// Reads a .tbl file; throws dbf::Error naming the file and line on any fault.
TableText readTableText(const QString& path);

} // namespace mkdata
