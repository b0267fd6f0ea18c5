#include "organisation/edt_f1n.h"

#include "organisation/catalogue.h"
#include "organisation/form_parts.h"
#include "organisation/dose_totals.h"
#include "organisation/state.h"

#include "shared/print_header.h"

#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"

#include "dbf/table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organisation {

PassportDoses Cal_121(const State& state, const QString& dbfDir, dbf::Table& common)
{
    GroupTotals totals;
    {
        dbf::Table person = catalogueOf(dbfDir).openTable(u"person");
        totals = countDoses(person, state.gnyearw, state.gccodpr);
    }
    const DoseTotals all = totals.all();
    PassportDoses doses{all.persons, totals.a.mean(), totals.b.mean(), all.mean(), all.collective()};
    if (common.seek(state.gcstrf, dbf::SeekMode::WholeKey)) {
        writeTotals(common, TotalsFields::GroupA, totals.a);
        writeTotals(common, TotalsFields::GroupB, totals.b);
    }
    return doses;
}

void printPassportDoses(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                        const PassportDoses& doses)
{
    common.seek(state.gcstrf, dbf::SeekMode::WholeKey);
    shared::PrintHeader(dbfDir).fill(shared::PrintHeader::Way::Fresh, common, state.gnyearw, {},
                                     {{QStringLiteral("ind_a"), doses.da_sr},
                                      {QStringLiteral("ind_b"), doses.db_sr},
                                      {QStringLiteral("ind_ab"), doses.dab_sr},
                                      {QStringLiteral("col_ab"), doses.d_col},
                                      {QStringLiteral("pers_ab"), doses.d_per}});
    kit::PrintJob(reports).run(QStringLiteral("F1_Psp"));
}

Edt_f1n::Edt_f1n(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports,
                 const PassportDoses& doses, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setObjectName(QStringLiteral("edt_f1n"));
    setWindowTitle(QStringLiteral("Годовые дозы облучения персонала"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));

    common.seek(state.gcstrf, dbf::SeekMode::WholeKey);
    const int countColumn = 1;
    const int firstBand = 2;
    const int meanColumn = firstBand + 7;
    const int collectiveColumn = meanColumn + 1;
    const int collectiveDecimals = common.fields().at(common.requireField(u"col_a")).decimals;
    auto* table = new QGridLayout;
    layout->addLayout(table);
    table->addWidget(new QLabel(QStringLiteral("Группа  персонала"), this), 0, 0, 2, 1);
    table->addWidget(new QLabel(QStringLiteral("Чис- лен- ность"), this), 0, countColumn);
    table->addWidget(new QLabel(QStringLiteral("чел."), this), 1, countColumn);
    auto* bandsCaption = new QLabel(
        QStringLiteral("Численность персонала (чел.), имеющего индивидуальную дозу в диапазоне (мЗв/год) :"), this);
    bandsCaption->setWordWrap(true);
    table->addWidget(bandsCaption, 0, firstBand, 1, 7);
    const QStringList bands = {QStringLiteral("0 - 1"),   QStringLiteral("1 - 2"),     QStringLiteral("2 - 5"),
                               QStringLiteral("5 -12,5"), QStringLiteral("12,5 - 20"), QStringLiteral("20 - 50"),
                               QStringLiteral("> 50")};
    for (int b = 0; b < 7; ++b)
        table->addWidget(new QLabel(bands.at(b), this), 1, firstBand + b, Qt::AlignCenter);
    auto* meanCaption = new QLabel(QStringLiteral("Средняя индивидуальная доза"), this);
    meanCaption->setWordWrap(true);
    table->addWidget(meanCaption, 0, meanColumn);
    table->addWidget(new QLabel(QStringLiteral("мЗв/год"), this), 1, meanColumn);
    auto* collectiveCaption = new QLabel(QStringLiteral("Коллективная доза"), this);
    collectiveCaption->setWordWrap(true);
    table->addWidget(collectiveCaption, 0, collectiveColumn);
    table->addWidget(new QLabel(QStringLiteral("чел.-Зв/год"), this), 1, collectiveColumn);

    const auto groupRow = [&](int row, const QString& caption, QChar letter, double mean) {
        auto* label = new QLabel(caption, this);
        table->addWidget(label, row, 0);
        const QString l = letter;
        auto* count = figureBox(QStringLiteral("pers_") + l, common.number(QStringLiteral("pers_") + l), 5, 0, caption + QStringLiteral(" численность"), this);
        table->addWidget(count, row, countColumn);
        for (int b = 1; b <= 7; ++b) {
            const QString field = QStringLiteral("prs_%1%2").arg(l).arg(b);
            auto* box = figureBox(field, common.number(field), 5, 0, caption + u' ' + bands.at(b - 1), this);
            table->addWidget(box, row, firstBand + b - 1);
        }
        auto* meanBox = figureBox(letter == u'a' ? QStringLiteral("da_sr") : QStringLiteral("db_sr"), mean, 7, 3, caption + QStringLiteral(" средняя доза"), this);
        table->addWidget(meanBox, row, meanColumn);
        auto* col = figureBox(QStringLiteral("col_") + l, common.number(QStringLiteral("col_") + l), 12,
                              collectiveDecimals, caption + QStringLiteral(" коллективная доза"), this);
        table->addWidget(col, row, collectiveColumn);
    };
    groupRow(2, QStringLiteral("Группа  А"), u'a', doses.da_sr);
    groupRow(3, QStringLiteral("Группа  Б"), u'b', doses.db_sr);
    table->addWidget(new QLabel(QStringLiteral("Всего"), this), 4, 0);
    auto* total = figureBox(QStringLiteral("d_per"), doses.d_per, 5, 0, QStringLiteral("Всего численность"), this);
    table->addWidget(total, 4, countColumn);
    auto* mean = figureBox(QStringLiteral("dab_sr"), doses.dab_sr, 7, 3, QStringLiteral("Всего средняя доза"), this);
    table->addWidget(mean, 4, meanColumn);
    auto* col = figureBox(QStringLiteral("d_col"), doses.d_col, 12, collectiveDecimals, QStringLiteral("Всего коллективная доза"), this);
    table->addWidget(col, 4, collectiveColumn);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("print"), QStringLiteral("П е ч а т ь"), QString(),
                                 [&state, dbfDir, &common, &reports, doses] {
                                     printPassportDoses(state, dbfDir, common, reports, doses);
                                 }));
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
}

void passportDoseTable(const State& state, const QString& dbfDir, dbf::Table& common, kit::ReportLibrary& reports)
{
    const PassportDoses doses = Cal_121(state, dbfDir, common);
    Edt_f1n form(state, dbfDir, common, reports, doses);
    kit::runModal(form);
}

} // namespace organisation
