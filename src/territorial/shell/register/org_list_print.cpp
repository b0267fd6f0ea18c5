#include "territorial/shell/register/org_list_print.h"

#include "dbf/table.h"
#include "territorial/shell/register/dbf_folder.h"
#include "territorial/shell/register/org_register.h"

namespace territorial {

void fillOrgListPrint(OrgRegister& reg, bool byDate)
{
    dbf::Table print = dbf::Table::open(tableFile(reg.dbfDir(), u"Org2_p"));
    print.zap();
    dbf::Table& all = reg.table();
    if (byDate)
        reg.useDateOrder();
    int num = 0;
    for (bool ok = all.first(); ok; ok = all.next()) {
        QVariantMap row = all.record(false);
        row.insert(QStringLiteral("num"), ++num);
        print.append(row, false);
    }
    print.close();
    reg.useNameOrder();
    all.first();
}

} // namespace territorial
