#pragma once

#include "dbf/table.h"
#include "report/error.h"
#include "report/table_data.h"

#include <QDate>
#include <QDir>
#include <QMap>

// Print tables in memory for the engine's tests.
class MemoryTables {
public:
    MemoryTables& add(report::TableData table)
    {
        tables_.insert(table.name.toLower(), std::move(table));
        return *this;
    }

    report::TableLoader loader() const
    {
        return [this](const QString& name) {
            const auto it = tables_.find(name.toLower());
            if (it == tables_.end())
                throw report::Error(QStringLiteral("нет таблицы печати %1").arg(name));
            return *it;
        };
    }

    // A one-row header, a list of people, and an empty table.
    static MemoryTables sample()
    {
        MemoryTables t;
        t.add({QStringLiteral("dos3_0p"),
               {{QStringLiteral("name"), 'C', 40, 0}, {QStringLiteral("year"), 'C', 4, 0},
                {QStringLiteral("date_in"), 'D', 8, 0}, {QStringLiteral("col_a"), 'N', 10, 4}},
               {{QStringLiteral("ООО \"Рентген\" & <Ко>   "), QStringLiteral("2006"), QDate(2007, 3, 5), 1.25}}});
        t.add({QStringLiteral("person_p"),
               {{QStringLiteral("fio"), 'C', 30, 0}, {QStringLiteral("dose"), 'N', 7, 2},
                {QStringLiteral("idk"), 'L', 1, 0}},
               {{QStringLiteral("Иванов И.И."), 2.675, true},
                {QStringLiteral("Петров П.П."), 0.0, false}}});
        t.add({QStringLiteral("empty_p"), {{QStringLiteral("fio"), 'C', 30, 0}}, {}});
        return t;
    }

private:
    QMap<QString, report::TableData> tables_;
};

// Writes a print table as name.dbf into a folder.
inline void writeDbf(const QString& folder, const report::TableData& data)
{
    dbf::Table table = dbf::Table::create(QDir(folder).filePath(data.name + QStringLiteral(".dbf")), data.fields);
    for (const QVariantList& row : data.rows) {
        QVariantMap values;
        for (int i = 0; i < data.fields.size(); ++i)
            values.insert(data.fields[i].name, row.value(i));
        table.append(values);
    }
}
