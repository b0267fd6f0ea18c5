#include "territorial/form1dose/f1_print.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/print_job.h"
#include "kit/report_library.h"
#include "shared/code_checks.h"
#include "shared/message_boxes.h"
#include "shared/person_print.h"
#include "shared/print_header.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <algorithm>

namespace territorial {

namespace {

const QString noProfession = QStringLiteral("-------");

QString orDashes(const QString& text) { return text.isEmpty() ? noProfession : text; }

void fillHeader(const QString& dbfDir, const dbf::Table& common, const State& state)
{
    shared::PrintHeader::Card what;
    what.nameLine = true;
    what.addressLine = true;
    shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Overwrite, common, state.gnyearw, what);
}

// The equivalent doses of one member: organ code and value, in print order, zeros left out.
shared::EquivalentDoses equivalentDoses(const dbf::Table& person, dbf::Table* pers_ekv, const State& state,
                                        StaffLayout layout)
{
    if (layout == StaffLayout::Earlier)
        return shared::equivalentDoses(person, {{u"d_eqv11", "11"}, {u"d_eqv12", "12"}, {u"d_eqv13", "13"}, {u"d_eqv16", "16"}});
    if (pers_ekv
        && pers_ekv->seek(pers_ekv->makeKey({state.gnyearw, state.gccodpr, person.text(u"num")}), dbf::SeekMode::WholeKey))
        return shared::equivalentDoses(*pers_ekv, {{u"d_ekv11", "1"}, {u"d_ekv12", "2"}, {u"d_ekv13", "3"}});
    return {};
}

} // namespace

void fillStaffPrint(dbf::Table& person_p, dbf::Table& person, const QString& dbfDir, const State& state,
                    StaffLayout layout)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    const bool current = layout == StaffLayout::Current;
    dbf::Table pers_1;
    dbf::Table pers_ekv;
    if (current) {
        pers_1 = catalogue.openTable(u"pers_1");
        // Without the table the print has no equivalent doses.
        if (dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, u"pers_ekv")))
            pers_ekv = catalogue.openTable(u"pers_ekv");
    }
    int nom = 0;
    dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).forEach([&](dbf::Table& row) {
        if (current && !shared::underDoseControl(row))
            return;
        QVariantMap extra;
        if (current) {
            const bool has = pers_1.seek(pers_1.makeKey({state.gnyearw, state.gccodpr, row.text(u"num")}),
                                         dbf::SeekMode::WholeKey);
            extra.insert(QStringLiteral("cod_f"), orDashes(has ? pers_1.text(u"cod_f").trimmed() : QString()));
            extra.insert(QStringLiteral("name_f"), orDashes(has ? pers_1.text(u"name_f").trimmed() : QString()));
        }
        shared::appendPrintedPerson(person_p, row, ++nom, extra,
                                    equivalentDoses(row, pers_ekv.isOpen() ? &pers_ekv : nullptr, state, layout));
    });
}

void f1pr(State& state, const QString& dbfDir, kit::ReportLibrary& reports, StaffLayout layout)
{
    const bool current = layout == StaffLayout::Current;
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    dbf::Table common = catalogue.openTable(u"common");
    common.seek(state.gcstrf, dbf::SeekMode::WholeKey);
    if (!current)
        fillHeader(dbfDir, common, state);
    const QString s_name = common.text(u"s_name").trimmed();

    const QString okpo = common.text(u"okpo").trimmed();
    const bool okpoFailed = !shared::T_OKPO(okpo);
    if (okpoFailed) {
        dbf::Table comm_err = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"comm_err"));
        comm_err.zap();
        comm_err.append({{QStringLiteral("okpo"), okpo}, {QStringLiteral("s_name"), s_name},
                         {QStringLiteral("year"), state.gnyearw}, {QStringLiteral("nom"), QStringLiteral("1")}});
    }

    // The staff are opened once, for the check and the print.
    dbf::Table person = catalogue.openTable(u"person");
    int gpsFailed = 0;
    {
        dbf::Table pers_err = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"pers_err"));
        pers_err.zap();
        QList<qint64> staff = dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).recnos();
        // The current layout walks the staff as they are stored, the earlier one by name.
        if (current)
            std::sort(staff.begin(), staff.end());
        for (qint64 recno : std::as_const(staff)) {
            person.goTo(recno);
            const QString number = person.text(u"num_ins").trimmed();
            if (shared::T_GPS(number))
                continue;
            QVariantMap row = {{QStringLiteral("num_ins"), number}, {QStringLiteral("name"), person.text(u"name").trimmed()},
                               {QStringLiteral("year"), state.gnyearw}, {QStringLiteral("s_name"), s_name},
                               {QStringLiteral("nom"), QString::number(++gpsFailed).rightJustified(6, u' ')}};
            if (current)
                row.insert(QStringLiteral("cod"), person.text(u"cod"));
            pers_err.append(row);
        }
    }

    if (okpoFailed || gpsFailed > 0) {
        const bool show = current ? shared::SayYN(u"Информация содержит ОШИБКИ!", u"", u"Показать ОШИБКИ?")
                                  : shared::SayYN(u"Перед печатью информация протестирована!", u"", u"Показать ОШИБКИ?");
        if (show) {
            if (okpoFailed)
                reports.RunRep(kit::PrintJob::templatePath(QStringLiteral("comm_err")), 1);
            if (gpsFailed > 0)
                reports.RunRep(kit::PrintJob::templatePath(QStringLiteral("pers_err")), 1);
        }
        if (current)
            shared::SayOk(u"Печать ЗАПРЕЩЕНА!", u"", u"Устраните ОШИБКИ!");
        else
            shared::SayOk(u"Печать ЗАПРЕЩЕНА!", u"", u"Устраните ОШИБКИ.");
        return;
    }
    if (current)
        fillHeader(dbfDir, common, state);
    common.close();
    kit::PrintJob job(reports);
    job.table(QStringLiteral("person_p"),
              [&](dbf::Table& person_p) { fillStaffPrint(person_p, person, dbfDir, state, layout); });
    person.close();
    job.run(current ? QStringLiteral("f1_Dos1p") : QStringLiteral("f1_Dosrp"));
}

} // namespace territorial
