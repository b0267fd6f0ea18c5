/*
 * Wraps a data folder in a function that reads one whole .dbf table into memory per call, failing
 * with report::Error when the table is absent or unreadable.
 */
#include "report/dbf_tables.h"

#include "dbf/table.h"
#include "report/error.h"

#include <QDir>

namespace report {

TableLoader dbfTables(const QString& folder)
{
    // The folder is captured by value because the returned function outlives this call.
    return [folder](const QString& name) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".dbf"));
        if (!dbf::Table::exists(path))
            throw Error(QStringLiteral("нет таблицы печати %1 (%2)").arg(name, QDir::toNativeSeparators(path)));
        try {
            dbf::Table table = dbf::Table::open(path);
            TableData data;
            data.name = name;
            data.fields = table.fields();
            for (bool more = table.first(); more; more = table.next()) {
                QVariantList row;
                row.reserve(data.fields.size());
                for (int i = 0; i < data.fields.size(); ++i)
                    row.append(table.value(i));
                data.rows.append(std::move(row));
            }
            return data;
        } catch (const dbf::Error& e) {
            // Template code catches report::Error alone, so a dbf error has to be converted here.
            throw Error(e.text());
        }
    };
}

} // namespace report
