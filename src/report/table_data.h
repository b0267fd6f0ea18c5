#pragma once

#include "dbf/field.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace report {

// The rows of one print table as the report reads them: its fields and, in stored
// order, the values of its visible rows (one value per field).
struct TableData {
    QString name;
    QList<dbf::Field> fields;
    QList<QVariantList> rows;

    int fieldIndex(QStringView field) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (QStringView(fields[i].name).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Gives the print table of a name; throws report::Error naming it when there is none.
using TableLoader = std::function<TableData(const QString& name)>;

} // namespace report
