#include "shared/table_check.h"

#include "dbf/key_expression.h"

namespace shared {

QString tableFault(const dbf::Table& table, const CatalogueRow* row)
{
    if (!table.warnings().isEmpty())
        return table.warnings().join(QStringLiteral("; "));
    try {
        if (row && row->hasKey())
            dbf::KeyExpression::parse(row->file_i, dbf::RecordLayout::of(table.fields()));
        table.checkMemos();
    } catch (const dbf::Error& e) {
        if (e.cause() == dbf::Error::Cause::System)
            throw;
        return e.message();
    }
    return {};
}

} // namespace shared
