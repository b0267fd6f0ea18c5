#include "territorial/shell/register/org_list_print.h"

#include "dbf/table.h"
#include "kit/print_job.h"
#include "territorial/shell/register/org_register.h"

namespace territorial {

void fillOrgList(OrgRegister& reg, bool byDate, dbf::Table& print)
{
    dbf::Table& all = reg.table();
    if (byDate)
        reg.useDateOrder();
    int num = 0;
    for (bool ok = all.first(); ok; ok = all.next()) {
        QVariantMap row = all.record(false);
        row.insert(QStringLiteral("num"), ++num);
        print.append(row, false);
    }
    reg.useNameOrder();
    all.first();
}

void printOrgList(OrgRegister& reg, bool byDate, kit::ReportLibrary& reports)
{
    kit::PrintJob(reports)
        .table(QStringLiteral("Org2_p"), [&](dbf::Table& print) { fillOrgList(reg, byDate, print); })
        .run(byDate ? QStringLiteral("Org3_rp") : QStringLiteral("Org2_rp"));
}

} // namespace territorial
