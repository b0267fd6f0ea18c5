#include "territorial/form3dose/form3_print.h"

#include "kit/print_job.h"
#include "shared/message_boxes.h"
#include "shared/print_header.h"
#include "territorial/form3dose/form3_tables.h"
#include "territorial/shell/state.h"

#include <functional>

namespace territorial {

namespace {

QString numbered(const char* prefix, int k)
{
    return QString::fromLatin1(prefix) + Form3Cells::rowCode(k);
}

// The rows of a form table into its print table: `rows` rows of `positions`
// cells, named by `cell`, under the print fields <prefix>01...
void printRows(dbf::Table& out, const dbf::Table& from, int rows, int positions, const char* prefix,
               const std::function<QString(int row, int k)>& cell)
{
    for (int j = 1; j <= rows; ++j) {
        QVariantMap row{{QStringLiteral("ftxt"), Form3Cells::printCaption(j)}, {QStringLiteral("fnom"), Form3Cells::rowCode(j)}};
        for (int k = 1; k <= positions; ++k)
            row.insert(numbered(prefix, k), from.number(cell(j, k)));
        out.append(row);
    }
}

} // namespace

void printForm3(Form3Tables& tables, const State& state, kit::ReportLibrary& reports)
{
    const bool calculated = tables.seek(tables.wrk1, QStringLiteral("1"));
    const bool measured = tables.seek(tables.wrk1, QStringLiteral("2"));
    const bool nuclides = tables.seek(tables.wrk3);
    if (!calculated && !measured && !nuclides) {
        shared::SayOk(u"В базе данных нет информации по дозам облучения");
        return;
    }
    shared::SayOk(u"В базе данных есть информации по", calculated ? u"- по рассчетным дозам" : u"",
                  measured ? u"- по измеренным дозам" : u"", nuclides ? u"- по радионуклидным дозам" : u"");

    tables.common.seek(state.gcstrf);
    shared::PrintHeader::Card card;
    card.fields = QStringList{QStringLiteral("s_name"), QStringLiteral("okpo"),  QStringLiteral("okdp"),
                              QStringLiteral("okato"),  QStringLiteral("okogu"), QStringLiteral("okopf"),
                              QStringLiteral("okfc"),   QStringLiteral("chief"), QStringLiteral("post3"),
                              QStringLiteral("name3"),  QStringLiteral("phone3")};
    card.addressLine = true;
    shared::PrintHeader(tables.dbfDir())
        .fill(shared::PrintHeader::Way::Overwrite, tables.common, state.gnyearw, card,
              {{QStringLiteral("name"), tables.common.trimmedText(u"name")}});

    const Form3Cells& cells = tables.cells();
    auto pair = [&](const QString& typ, bool present) {
        return std::pair{kit::PrintJob::Fill([&, typ, present](dbf::Table& out) {
                             if (present && tables.seek(tables.wrk1, typ))
                                 printRows(out, tables.wrk1, Form3Cells::countRows, 10, "pp_", [&](int j, int k) { return cells.count(j, k); });
                         }),
                         kit::PrintJob::Fill([&, typ, present](dbf::Table& out) {
                             if (present && tables.seek(tables.wrk2, typ))
                                 printRows(out, tables.wrk2, Form3Cells::doseRows, 9, "dd_", [&](int j, int k) { return cells.dose(j, k); });
                         })};
    };
    const auto [r1, r2] = pair(QStringLiteral("1"), calculated);
    const auto [r1i, r2i] = pair(QStringLiteral("2"), measured);
    kit::PrintJob(reports)
        .table(QStringLiteral("dos3_r1"), r1)
        .table(QStringLiteral("dos3_r2"), r2)
        .table(QStringLiteral("dos3_r1i"), r1i)
        .table(QStringLiteral("dos3_r2i"), r2i)
        .table(QStringLiteral("dos3_r3"),
               [&](dbf::Table& out) {
                   out.appendBlank();
                   if (!nuclides || !tables.seek(tables.wrk3))
                       return;
                   QVariantMap row;
                   for (int r = 1; r <= 10; ++r)
                       for (int c = 3; c <= 11; ++c)
                           row.insert(Form3Cells::nuclide(r, c), tables.wrk3.number(Form3Cells::nuclide(r, c)));
                   out.setRecord(row);
               })
        .run(QStringLiteral("R_31"));
}

} // namespace territorial
