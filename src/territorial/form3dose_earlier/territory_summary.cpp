#include "territorial/form3dose_earlier/territory_summary.h"

#include "dbf/key_range.h"
#include "dbf/table.h"
#include "kit/print_job.h"
#include "shared/message_boxes.h"
#include "shared/print_header.h"
#include "territorial/form3dose_earlier/calc00.h"
#include "territorial/form3dose_earlier/earlier_cells.h"
#include "territorial/form3dose_earlier/f3_old_print.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QList>

namespace territorial {

namespace {

const QStringList peopleFields{QStringLiteral("human"), QStringLiteral("patient1"), QStringLiteral("patient2")};

bool seekSummaryRow(dbf::Table& rows, const State& state, const QString& codes)
{
    return rows.seek(state.gnyearw + state.gccodpr + codes);
}

} // namespace

dbf::Table openSummaryTable(const QString& dbfDir, const QString& name)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    if (catalogue.find(name))
        return catalogue.openTable(name);
    dbf::Table table = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, name));
    const bool rows = table.fieldIndex(u"typ") >= 0 && table.fieldIndex(u"age") >= 0;
    table.openIndex(shared::Catalogue::indexFile(dbfDir, name), rows ? QStringLiteral("year+cod+typ+age") : QStringLiteral("year+cod"));
    return table;
}

dbf::Table summaryLimits(const QString& dbfDir)
{
    if (!dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, QStringLiteral("dos3_m"))))
        return {};
    dbf::Table limits = catalogueOf(dbfDir).openTable(u"dos3_m");
    limits.first();
    return limits;
}

void calc02c(const QString& par1, const QString& file1, const QString& file2, const State& state, const QString& dbfDir)
{
    dbf::Table source = openSummaryTable(dbfDir, file1);
    dbf::Table summary = openSummaryTable(dbfDir, file2);
    double sums[3] = {};
    const qint64 found = dbf::KeyRange::ofParts(source, {state.gnyearw}).forEach([&](dbf::Table& row) {
        for (int i = 0; i < 3; ++i)
            sums[i] += row.number(peopleFields.at(i));
    });
    if (found == 0) {
        shared::SayOk(QStringLiteral("В базе данных нет информации по пациентам за ") + state.gnyearw + QStringLiteral(" год."));
        return;
    }
    if (par1 == u"0")
        summary.append({{QStringLiteral("cod"), state.gccodpr}, {QStringLiteral("year"), state.gnyearw}, {QStringLiteral("arch"), false}});
    else if (!summary.seek(state.gcstrf))
        return;
    for (int i = 0; i < 3; ++i)
        summary.setValue(peopleFields.at(i), sums[i]);
}

void calc01c(const QString& par1, const QString& file1, const QString& file2, const State& state, const QString& dbfDir)
{
    dbf::Table source = openSummaryTable(dbfDir, file1);
    dbf::Table summary = openSummaryTable(dbfDir, file2);
    const QStringList& cells = EarlierCells::all();
    QList<double> sums(cells.size(), 0);
    QList<int> fields;
    for (const QString& cell : cells)
        fields << source.requireField(cell);
    // Measured rows of every age; calculated ones of all patients only.
    const QString codes = par1 == u"1" ? QStringLiteral("10") : par1;
    bool any = false;
    dbf::KeyRange::ofParts(source, {state.gnyearw}).forEach([&](dbf::Table& row) {
        if (!row.text(u"typ").startsWith(codes.left(1)) || (codes.size() > 1 && row.text(u"age").trimmed() != codes.mid(1)))
            return;
        any = true;
        for (int i = 0; i < fields.size(); ++i)
            sums[i] += row.value(fields.at(i)).toDouble();
    });
    if (!any) {
        shared::SayOk(QStringLiteral("В базе данных нет информации по ")
                      + (par1 == u"1" ? QStringLiteral("рассчитанным") : QStringLiteral("измеренным"))
                      + QStringLiteral(" дозам за ") + state.gnyearw + QStringLiteral(" год."));
        if (seekSummaryRow(summary, state, par1 + u'0'))
            summary.deleteRow();
        return;
    }
    if (!seekSummaryRow(summary, state, par1 + u'0'))
        summary.append({{QStringLiteral("cod"), state.gccodpr}, {QStringLiteral("year"), state.gnyearw},
                        {QStringLiteral("typ"), par1}, {QStringLiteral("age"), QStringLiteral("0")},
                        {QStringLiteral("yn"), true}, {QStringLiteral("arch"), false}});
    QVariantMap values;
    for (int i = 0; i < cells.size(); ++i)
        values.insert(cells.at(i), sums.at(i));
    summary.setRecord(values);
}

MeanAnnualDoses summaryMeans(dbf::Table& people, dbf::Table& rows, const State& state)
{
    const bool onRow = people.isOpen() && people.recno() > 0;
    const double human = onRow ? people.number(u"human") : 0;
    const double patients = onRow ? people.number(u"patient1") + people.number(u"patient2") : 0;
    const double s = seekSummaryRow(rows, state, QStringLiteral("10")) ? calc00(rows, false, {}).sfcd(8, 7) : 0;
    const double t = seekSummaryRow(rows, state, QStringLiteral("20")) ? calc00(rows, false, {}).sfcd(8, 7) : 0;
    return MeanAnnualDoses::of(human, patients, true, s, true, t);
}

void printSummary(dbf::Table& wrkf3, const State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    dbf::Table people = openSummaryTable(dbfDir, QStringLiteral("peopleoy"));
    dbf::Table rows = openSummaryTable(dbfDir, QStringLiteral("Dos3oy"));
    const QString key = state.gnyearw + state.gccodpr;
    const bool found = people.seek(key);
    kit::PrintJob job(reports);
    job.table(QStringLiteral("dos3_plp"), [&](dbf::Table& out) {
        f3OldPrint::fillPeople(out, found ? people.number(u"human") : 0,
                               found ? people.number(u"patient1") + people.number(u"patient2") : 0);
    });
    wrkf3.seek(key);
    shared::PrintHeader::Card card;
    card.addressLine = true;
    QVariantMap blank;
    if (wrkf3.recno() <= 0) // no card: its fields and the address empty
        for (const dbf::Field& field : wrkf3.fields())
            if (field.type == 'C' && field.name != u"year")
                blank.insert(field.name, QString());
    blank.insert(QStringLiteral("adres"), wrkf3.recno() > 0 ? shared::PrintHeader::addressLine(wrkf3) : QString());
    shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Overwrite, wrkf3, state.gnyearw, card, blank);
    const bool calculated = seekSummaryRow(rows, state, QStringLiteral("10"));
    job.table(QStringLiteral("dos3_1p"), [&](dbf::Table& out) { f3OldPrint::fillRow(out, rows); });
    const bool measured = seekSummaryRow(rows, state, QStringLiteral("20"));
    job.table(QStringLiteral("dos3_2p"), [&](dbf::Table& out) { f3OldPrint::fillRow(out, rows); });
    if (calculated || measured)
        job.run(f3OldPrint::templateName());
    else
        shared::SayOk(u"В базе данных нет информации по данному вопросу");
}

} // namespace territorial
