#include "territorial/form3dose_earlier/f3_old_print.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/print_job.h"
#include "shared/code_checks.h"
#include "shared/message_boxes.h"
#include "shared/print_header.h"
#include "territorial/form3dose_earlier/calc00.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"
#include "territorial/shell/state.h"

namespace territorial {

namespace f3OldPrint {

QString bracketed(double value, int decimals)
{
    return value > 0 ? u'(' + dbf::numberText(value, decimals).trimmed() + u')' : QString();
}

QString templateName()
{
    return QStringLiteral("f3_Dosrp");
}

void fillRow(dbf::Table& out, const dbf::Table& source)
{
    out.appendBlank();
    if (!source.isOpen() || source.recno() <= 0)
        return;
    QVariantMap row;
    const QVariantMap cells = source.record();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (out.fieldIndex(it.key()) >= 0)
            row.insert(it.key(), it.value());
    const Calc00 totals = calc00(source, false, {});
    row.insert(EarlierCells::fcis(8), totals.sfcis_8);
    for (int k = 1; k <= EarlierCells::kinds; ++k) {
        row.insert(EarlierCells::fcpr(8, k), totals.sfcpr(8, k));
        row.insert(EarlierCells::fcd(8, k), totals.sfcd(8, k));
    }
    for (int j = 1; j <= 8; ++j)
        row.insert(EarlierCells::fcd(j, 7), totals.sfcd(j, 7));
    for (int k : EarlierCells::prophylacticKinds()) {
        row.insert(EarlierCells::fcprProphylactic(k) + u'c', bracketed(source.number(EarlierCells::fcprProphylactic(k)), 0));
        row.insert(EarlierCells::fcdProphylactic(k) + u'c', bracketed(source.number(EarlierCells::fcdProphylactic(k)), 3));
    }
    row.insert(QStringLiteral("fcd_171c"), bracketed(totals.sfcd_171, 3));
    out.setRecord(row);
}

void fillPeople(dbf::Table& out, double human, double patient)
{
    out.append({{QStringLiteral("human"), human}, {QStringLiteral("patient"), patient}});
}

} // namespace f3OldPrint

void printF3Old(F3OldTables& tables, const State& state, kit::ReportLibrary& reports)
{
    kit::PrintJob job(reports);
    const bool people = tables.seekPeople();
    job.table(QStringLiteral("dos3_plp"), [&](dbf::Table& out) {
        f3OldPrint::fillPeople(out, people ? tables.people.number(u"human") : 0,
                               people ? tables.people.number(u"patient1") : 0);
    });
    tables.common.seek(tables.key());
    const QString okpo = tables.common.recno() > 0 ? tables.common.text(u"okpo").trimmed() : QString();
    const bool refused = !shared::T_OKPO(okpo);
    if (refused)
        shared::SayOk(okpo + QStringLiteral(" - НЕПРАВИЛЬНЫЙ номер ОКПО!"), u"", u"Проверьте    информацию!");
    shared::PrintHeader::Card card;
    card.addressLine = true;
    shared::PrintHeader(tables.dbfDir()).fill(shared::PrintHeader::Way::Overwrite, tables.common, state.gnyearw, card);
    if (refused) {
        shared::SayOk(u"Печать ЗАПРЕЩЕНА!", u"", u"Исправьте ОШИБКИ!");
        return;
    }
    const bool calculated = tables.seekRow(QStringLiteral("10"));
    job.table(QStringLiteral("dos3_1p"), [&](dbf::Table& out) { f3OldPrint::fillRow(out, tables.wrk1); });
    const bool measured = tables.seekRow(QStringLiteral("2"));
    job.table(QStringLiteral("dos3_2p"), [&](dbf::Table& out) { f3OldPrint::fillRow(out, tables.wrk1); });
    if (calculated || measured)
        job.run(f3OldPrint::templateName());
    else
        shared::SayOk(u"В базе данных нет информации по данному вопросу");
}

} // namespace territorial
