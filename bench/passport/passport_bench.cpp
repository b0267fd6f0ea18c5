// A row editor of a section over a table of a million rows of 40,000 passports
// (20 years x 2,000 codes x 25 rows, stored out of key order, key year+cod):
// opening it on one passport, adding a row and deleting one.
#include "answering_prompts.h"

#include "dbf/table.h"
#include "kit/form.h"
#include "kit/prompts.h"
#include "kit/row_frame.h"
#include "kit/row_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int years = 20;
constexpr int codes = 2'000;
constexpr int rowsPerPassport = 25;

QString codeOf(qint64 passport)
{
    return QStringLiteral("05bXWcp%1").arg(passport, 5, 10, QLatin1Char('0'));
}

struct Licences {
    QTemporaryDir dir;
    QString path;
    QString index;
};

// The layout of the licences, with their memo.
const Licences& licenceTable()
{
    static Licences l = [] {
        Licences made;
        made.path = made.dir.filePath(QStringLiteral("licence.dbf"));
        made.index = made.dir.filePath(QStringLiteral("licence.idx"));
        dbf::Table t = dbf::Table::create(made.path, {{QStringLiteral("year"), 'C', 4},
                                                      {QStringLiteral("cod"), 'C', 12},
                                                      {QStringLiteral("date_st"), 'D', 8},
                                                      {QStringLiteral("date_fi"), 'D', 8},
                                                      {QStringLiteral("number"), 'C', 30},
                                                      {QStringLiteral("extract"), 'M', 10}});
        const qint64 passports = qint64(years) * codes;
        for (qint64 i = 0; i < passports * rowsPerPassport; ++i) {
            const qint64 p = i % passports;
            t.appendBlank();
            t.setValue(0, QString::number(1990 + p / codes));
            t.setValue(1, codeOf(p % codes));
            t.setValue(4, QStringLiteral("ЛО-%1").arg(i));
        }
        t.openIndex(made.index, QStringLiteral("year+cod"));
        return made;
    }();
    return l;
}

QStringList randomPassport(std::mt19937& random)
{
    return {QString::number(1990 + random() % years), codeOf(random() % codes)};
}

// The editor as a section builds it: its table opened with the index, the grid
// over the passport's rows with the frame "Запись:", shown.
struct Editor {
    explicit Editor(const QStringList& passport)
        : table(dbf::Table::open(licenceTable().path)), form(kit::Form::Closable::Yes)
    {
        table.openIndex(licenceTable().index, QStringLiteral("year+cod"));
        auto* layout = new QHBoxLayout(&form);
        grid = new kit::RowGrid(table,
                                {{QStringLiteral("date_st"), QStringLiteral("Выдана")},
                                 {QStringLiteral("date_fi"), QStringLiteral("Срок действия")},
                                 {QStringLiteral("number"), QStringLiteral("Регистрационный номер")},
                                 {QStringLiteral("extract"), QStringLiteral("Разрешенные виды работ")}},
                                {QStringLiteral("year"), QStringLiteral("cod")}, passport, &form);
        frame = new kit::RowFrame(form, &form);
        frame->setGrid(grid);
        layout->addWidget(grid);
        layout->addWidget(frame);
        form.resize(900, 600);
        form.show();
    }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QString::fromLatin1(name)); }

    dbf::Table table;
    kit::Form form;
    kit::RowGrid* grid = nullptr;
    kit::RowFrame* frame = nullptr;
};

void OpenOnAPassport(benchmark::State& state)
{
    licenceTable();
    std::mt19937 random(1);
    for (auto _ : state) {
        Editor editor(randomPassport(random));
        benchmark::DoNotOptimize(editor.form.grab());
        state.counters["rows"] = editor.grid->rows().rowCount();
        state.PauseTiming(); // closing (and saving the index) is not opening
        editor.table.close();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenOnAPassport)->Unit(benchmark::kMillisecond);

void AddARow(benchmark::State& state)
{
    std::mt19937 random(2);
    Editor editor(randomPassport(random));
    for (auto _ : state) {
        editor.button("add")->click();
        benchmark::DoNotOptimize(editor.grid->rows().rowCount());
    }
}
BENCHMARK(AddARow)->Unit(benchmark::kMillisecond)->Iterations(50);

void DeleteARow(benchmark::State& state)
{
    std::mt19937 random(3);
    bench_support::AnsweringPrompts yes(true); // the user confirming a deletion
    kit::Prompts::Install install(yes);
    Editor editor(randomPassport(random));
    for (auto _ : state) {
        editor.grid->selectionModel()->setCurrentIndex(editor.grid->rows().index(0, 0), QItemSelectionModel::ClearAndSelect);
        editor.button("delete")->click();
        benchmark::DoNotOptimize(editor.grid->rows().rowCount());
    }
}
BENCHMARK(DeleteARow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
