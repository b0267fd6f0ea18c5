#include "territorial/passport/source_list_print.h"

#include "dbf/key_range.h"
#include "kit/print_job.h"
#include "shared/message_boxes.h"
#include "shared/print_header.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <functional>

namespace territorial {

namespace {

// The header takes the card of the passport's common row; an empty header stays empty.
void fillHeader(const State& state, const QString& dbfDir)
{
    dbf::Table common = catalogueOf(dbfDir).openTable(u"common");
    if (!common.seek(state.gcstrf))
        throw dbf::Error(common.path(), QStringLiteral("нет записи паспорта ") + state.gcstrf);
    shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::OverwriteOnly, common, state.gnyearw,
                                     shared::PrintHeader::Card{});
}

QStringList passportOf(const State& state)
{
    return {state.gnyearw, state.gccodpr};
}

// Walks the passport's sources in key order into the print table, numbered from 1.
bool printList(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports, dbf::Table& sources,
               const char16_t* none, const QString& printTable, const QString& templateName,
               const std::function<void(dbf::Table& source, QVariantMap& row)>& more = {})
{
    dbf::KeyRange range = dbf::KeyRange::ofParts(sources, passportOf(reg.state));
    if (!range.first()) {
        shared::SayOk(none);
        return false;
    }
    kit::PrintJob job(reports);
    job.table(printTable, [&](dbf::Table& out) {
        int n_p = 0;
        range.forEach([&](dbf::Table& source) {
            QVariantMap row = source.record();
            row.insert(QStringLiteral("n_p"), ++n_p);
            if (more)
                more(source, row);
            out.append(row);
        });
    });
    fillHeader(reg.state, dbfDir);
    job.run(templateName);
    return true;
}

} // namespace

bool printSealedSources(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports)
{
    return printList(reg, dbfDir, reports, reg.w_cli, u"В базе данных нет информации по закрытым радионуклидным источникам!",
                     QStringLiteral("w_clip"), QStringLiteral("frm_cli"));
}

bool printOpenSources(EquipmentRegister& reg, const QString& dbfDir, kit::ReportLibrary& reports)
{
    return printList(reg, dbfDir, reports, reg.w_opi, u"В базе данных нет информации по открытым радионуклидным источникам!",
                     QStringLiteral("w_opip"), QStringLiteral("frm_opi"), [&reg](dbf::Table& source, QVariantMap& row) {
                         reg.c_sn = source.trimmedText(u"sn");
                         reg.n_num = source.trimmedText(u"num");
                         reg.n_num1 = source.trimmedText(u"num1");
                         // Line i of proc is the content of the nuclide on line i of nucl.
                         QString nucl;
                         QString proc;
                         dbf::KeyRange::ofParts(reg.w_opii, passportOf(reg.state) << reg.c_sn << reg.n_num << reg.n_num1)
                             .forEach([&](dbf::Table& part) {
                                 nucl += part.trimmedText(u"nucl") + u'\r';
                                 proc += part.trimmedText(u"proc") + u'\r';
                             });
                         row.insert(QStringLiteral("nucl"), nucl);
                         row.insert(QStringLiteral("proc"), proc);
                     });
}

} // namespace territorial
