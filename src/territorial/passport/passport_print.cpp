#include "territorial/passport/passport_print.h"

#include "dbf/error.h"
#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/print_job.h"
#include "shared/catalogue.h"
#include "shared/print_header.h"
#include "territorial/passport/edt_p2on.h"
#include "territorial/passport/passport_texts.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

namespace territorial {

namespace {

double rounded3(double value) { return dbf::roundedNumber(value, 3); }

// 1000 x dose / persons: a mean dose in mSv from a collective dose in man-Sv.
double meanDose(double dose, double persons) { return persons > 0 ? rounded3(1000 * dose / persons) : 0.0; }

// The current row of `from` into `to`, field by field by name.
void copyByName(const dbf::Table& from, QVariantMap& to, const dbf::Table& into)
{
    for (const dbf::Field& field : into.fields()) {
        const int i = from.fieldIndex(field.name);
        if (i >= 0)
            to.insert(field.name, from.value(i));
    }
}

// The passport's rows of `source`, in its index order, each changed by `extra`
// before it is appended; how many.
int copyRows(const shared::Catalogue& catalogue, const QString& source, const State& state, dbf::Table& out,
             const std::function<void(const dbf::Table& row, QVariantMap& values, int k)>& extra = {})
{
    dbf::Table from = catalogue.openTable(source);
    int k = 0;
    dbf::KeyRange::ofParts(from, {state.gnyearw, state.gccodpr}).forEach([&](dbf::Table& row) {
        QVariantMap values;
        copyByName(row, values, out);
        ++k;
        if (extra)
            extra(row, values, k);
        out.append(values);
    });
    return k;
}

// A passport's print table that receives one row when the passport has none.
kit::PrintJob::Fill withDefault(const shared::Catalogue& catalogue, const QString& source, const State& state,
                                QVariantMap byDefault)
{
    return [&catalogue, source, &state, byDefault](dbf::Table& out) {
        if (copyRows(catalogue, source, state, out) == 0)
            out.append(byDefault);
    };
}

kit::PrintJob::Fill rowsOf(const shared::Catalogue& catalogue, const QString& source, const State& state)
{
    return [&catalogue, source, &state](dbf::Table& out) { copyRows(catalogue, source, state, out); };
}

dbf::Table openCard(const shared::Catalogue& catalogue, const State& state)
{
    dbf::Table common = catalogue.openTable(u"common");
    if (!common.seek(state.gcstrf, dbf::SeekMode::WholeKey))
        throw dbf::Error(common.path(), QStringLiteral("нет записи паспорта ") + state.gcstrf);
    return common;
}

} // namespace

QString passportTemplate(const PassportKind& kind)
{
    if (!kind.medical && kind.zone)
        return QStringLiteral("psp_cm4");
    static const char* const suffix[2][2] = {{"1", "3"}, {"2", ""}}; // [accidents][classes]
    return (kind.medical ? QStringLiteral("psp_md") : QStringLiteral("psp_cm"))
         + QString::fromLatin1(suffix[kind.accidents][kind.classes]);
}

QString printPassport(const State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    PassportKind kind;
    kind.medical = state.gctype == u"m";
    {
        dbf::Table common = openCard(catalogue, state);
        QVariantMap working;
        for (const char16_t* section : {u"4", u"6", u"7"}) {
            const QString field = textSectionField(section);
            if (isBlankText(common.text(field)))
                working.insert(field, textSectionDefault(section));
        }
        kind.classes = common.number(u"class_1") + common.number(u"class_2") + common.number(u"class_3") > 0;
        kind.zone = common.logical(u"sz_yn") || common.logical(u"oz_yn");
        const double pers_a = common.number(u"pers_a");
        const double pers_b = common.number(u"pers_b");
        const double col_a = common.number(u"col_a");
        const double col_b = common.number(u"col_b");
        working.insert(QStringLiteral("ind_a"), meanDose(col_a, pers_a));
        working.insert(QStringLiteral("ind_b"), meanDose(col_b, pers_b));
        working.insert(QStringLiteral("pers_ab"), pers_a + pers_b);
        working.insert(QStringLiteral("col_ab"), col_a + col_b);
        working.insert(QStringLiteral("ind_ab"), meanDose(col_a + col_b, pers_a + pers_b));
        shared::PrintHeader::Card what;
        what.texts = true;
        shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Fresh, common, state.gnyearw, what, working);
    }

    kit::PrintJob job(reports);
    job.table(QStringLiteral("licenc_p"), withDefault(catalogue, QStringLiteral("licence"), state, {}))
        .table(QStringLiteral("san_pspp"), withDefault(catalogue, QStringLiteral("san_pasp"), state,
                                                       {{QStringLiteral("number"), QStringLiteral("Не получены")}}))
        .table(QStringLiteral("w_typep"), rowsOf(catalogue, QStringLiteral("w_type"), state))
        .table(QStringLiteral("w_activp"), rowsOf(catalogue, QStringLiteral("w_activ"), state))
        .table(QStringLiteral("w_equipp"), rowsOf(catalogue, QStringLiteral("w_equipm"), state))
        .table(QStringLiteral("accidenp"), [&](dbf::Table& out) {
            kind.accidents = copyRows(catalogue, QStringLiteral("accident"), state, out,
                                      [](const dbf::Table&, QVariantMap& values, int k) {
                                          values.insert(QStringLiteral("num"), QString::number(100 + k).right(2));
                                      }) > 0;
        });
    if (kind.medical) {
        job.table(QStringLiteral("met_dp"), [&](dbf::Table& out) {
            dbf::Table met_dosf = catalogue.openTable(u"met_dosf");
            QVariantMap values;
            double sum_sd = 0;
            if (met_dosf.seek(state.gcstrf, dbf::SeekMode::WholeKey)) {
                copyByName(met_dosf, values, out);
                const double sum_pr = met_dosf.number(u"sum_pr");
                sum_sd = sum_pr != 0 ? rounded3(1000 * met_dosf.number(u"sum_dos") / sum_pr) : 0.0;
            }
            values.insert(QStringLiteral("sum_sd"), sum_sd);
            out.append(values);
        });
    }
    const QString name = passportTemplate(kind);
    if (name == u"psp_cm4") {
        job.table(QStringLiteral("lim_vp"), rowsOf(catalogue, QStringLiteral("lim_v"), state))
            .table(QStringLiteral("lim_sp"), rowsOf(catalogue, QStringLiteral("lim_s"), state))
            .table(QStringLiteral("san_zonp"), rowsOf(catalogue, QStringLiteral("san_zone"), state))
            .table(QStringLiteral("obs_zn1p"), rowsOf(catalogue, QStringLiteral("obs_zn1"), state))
            .table(QStringLiteral("obs_zn2p"), [&](dbf::Table& out) {
                copyRows(catalogue, QStringLiteral("obs_zn2"), state, out, [](const dbf::Table& row, QVariantMap& values, int) {
                    values.insert(QStringLiteral("object"), foodName(row.text(u"n_type").trimmed().toInt()));
                });
            })
            .table(QStringLiteral("dose_cp"), [&](dbf::Table& out) {
                copyRows(catalogue, QStringLiteral("dose_c"), state, out, [](const dbf::Table& row, QVariantMap& values, int) {
                    const double popl = row.number(u"popl");
                    if (popl > 0)
                        values.insert(QStringLiteral("ind_popl"), 1000 * row.number(u"col_popl") / popl);
                });
            });
    }
    job.run(name);
    return name;
}

void printConclusion(const State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    QString zakl;
    {
        dbf::Table serv_c = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"serv_C"));
        if (serv_c.first())
            zakl = serv_c.text(u"zakl").trimmed();
    }
    {
        dbf::Table common = openCard(catalogue, state);
        shared::PrintHeader::Card what;
        what.texts = true;
        shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Overwrite, common, state.gnyearw, what,
                                         {{QStringLiteral("zakl"), zakl}});
    }
    kit::PrintJob(reports).run(QStringLiteral("zakl"));
}

} // namespace territorial
