// A report of 5,000 rows in a table of 10 columns, from the template to a PDF file.
#include "report/report_document.h"
#include "report/template.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {


report::TableData staff(int rows)
{
    report::TableData t{QStringLiteral("person_p"),
                        {{QStringLiteral("num"), 'C', 5, 0}, {QStringLiteral("fio"), 'C', 40, 0},
                         {QStringLiteral("snils"), 'C', 14, 0}, {QStringLiteral("prof"), 'C', 30, 0},
                         {QStringLiteral("birth"), 'D', 8, 0}, {QStringLiteral("grp"), 'C', 1, 0},
                         {QStringLiteral("d_ext"), 'N', 8, 2}, {QStringLiteral("d_int"), 'N', 8, 2},
                         {QStringLiteral("dose"), 'N', 8, 2}, {QStringLiteral("idk"), 'L', 1, 0}},
                        {}};
    for (int i = 1; i <= rows; ++i)
        t.rows.append({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Сотрудников Сотрудник %1").arg(i),
                       QStringLiteral("123-456-789 0%1").arg(i % 10), QStringLiteral("рентгенолаборант"),
                       QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28), QStringLiteral("А"), i % 7 * 0.31,
                       i % 5 * 0.12, i % 7 * 0.31 + i % 5 * 0.12, i % 3 == 0});
    return t;
}

const QString page = QStringLiteral(
    "<meta name=\"page\" content=\"A4 landscape 10\">"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><thead><tr>"
    "<th>№</th><th>ФИО</th><th>СНИЛС</th><th>Профессия</th><th>Дата рожд.</th><th>Гр.</th>"
    "<th>Внешн.</th><th>Внутр.</th><th>Доза</th><th>ИДК</th></tr></thead>"
    "{{#person_p}}<tr><td>{{num}}</td><td>{{fio}}</td><td>{{snils}}</td><td>{{prof}}</td><td>{{birth}}</td>"
    "<td>{{grp}}</td><td>{{d_ext}}</td><td>{{d_int}}</td><td>{{dose}}</td><td>{{idk}}</td></tr>{{/person_p}}"
    "</table>");

report::TableLoader loader(const report::TableData& data)
{
    return [&data](const QString&) { return data; };
}

void BM_FillTemplate(benchmark::State& state)
{
    const report::TableData data = staff(int(state.range(0)));
    const report::Template t = report::Template::fromText(page, QStringLiteral("bench"));
    for (auto _ : state)
        benchmark::DoNotOptimize(t.render(loader(data)));
}
BENCHMARK(BM_FillTemplate)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LayOut(benchmark::State& state)
{
    const report::TableData data = staff(int(state.range(0)));
    const report::Template t = report::Template::fromText(page, QStringLiteral("bench"));
    const QString html = t.render(loader(data));
    for (auto _ : state) {
        report::ReportDocument doc(html, t.page());
        state.counters["pages"] = doc.pageCount();
    }
}
BENCHMARK(BM_LayOut)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PaintText(benchmark::State& state)
{
    const report::TableData data = staff(int(state.range(0)));
    const report::Template t = report::Template::fromText(page, QStringLiteral("bench"));
    report::ReportDocument doc(t.render(loader(data)), t.page());
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.pageTexts());
}
BENCHMARK(BM_PaintText)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_TemplateToPdf(benchmark::State& state)
{
    const report::TableData data = staff(int(state.range(0)));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    for (auto _ : state) {
        const report::Template t = report::Template::fromText(page, QStringLiteral("bench"));
        report::ReportDocument doc(t.render(loader(data)), t.page());
        doc.writePdf(file);
        state.counters["pages"] = doc.pageCount();
    }
}
BENCHMARK(BM_TemplateToPdf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
