#include "organisation/edt_f2.h"

#include "organisation/catalogue.h"
#include "organisation/dose_totals.h"
#include "organisation/form_parts.h"
#include "organisation/state.h"

#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/run_modal.h"
#include "kit/status_bar_off.h"

#include "dbf/table.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace organisation {

void Cal_132(const State& state, const QString& dbfDir, dbf::Table& common, QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    if (!state.glyeare)
        return;
    DoseTotals totals;
    {
        dbf::Table person = catalogueOf(dbfDir).openTable(u"person_a");
        totals = countDoses(person, state.gnyearw, state.gccodpr).all();
    }
    if (common.seek(state.gcstrf, dbf::SeekMode::WholeKey))
        writeTotals(common, TotalsFields::Citizens, totals);
}

double citizensMean(const dbf::Table& common)
{
    const double persons = common.number(u"pers_aa");
    return persons != 0 ? 1000 * common.number(u"col_aa") / persons : 0;
}

Edt_f2::Edt_f2(const State& state, dbf::Table& common, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setObjectName(QStringLiteral("edt_f2"));
    setWindowTitle(QStringLiteral("Дозы АВАРИЙНОГО облучения граждан"));
    const bool onRow = common.seek(state.gcstrf, dbf::SeekMode::WholeKey);
    const auto figure = [&](const QString& field) { return onRow ? common.number(field) : 0.0; };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Всего"), this), 0, 0);
    grid->addWidget(figureBox(QStringLiteral("pers_aa"), figure(QStringLiteral("pers_aa")), 5, 0, QStringLiteral("Всего"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("чел."), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Количество человек, имеющих индивидуальную дозу в диапазоне (мЗв/год):"), this),
                    1, 0, 1, 7);
    const QStringList bands = {QStringLiteral("0 - 1"),   QStringLiteral("1 - 2"),     QStringLiteral("2 - 5"),
                               QStringLiteral("5 -12,5"), QStringLiteral("12,5 - 20"), QStringLiteral("20 - 50"),
                               QStringLiteral("> 50")};
    for (int b = 1; b <= 7; ++b) {
        const QString field = QStringLiteral("prs_a%1a").arg(b);
        grid->addWidget(new QLabel(bands.at(b - 1), this), 2, b - 1, Qt::AlignCenter);
        grid->addWidget(figureBox(field, figure(field), 5, 0, bands.at(b - 1), this), 3, b - 1);
    }
    const int colDecimals = common.fields().at(common.requireField(u"col_aa")).decimals;
    grid->addWidget(new QLabel(QStringLiteral("Коллективная доза"), this), 4, 0, 1, 2);
    grid->addWidget(figureBox(QStringLiteral("col_aa"), figure(QStringLiteral("col_aa")), 12, colDecimals,
                        QStringLiteral("Коллективная доза"), this),
                    4, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("чел.-Зв/год"), this), 4, 4, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Средняя индивидуальная доза"), this), 5, 0, 1, 2);
    grid->addWidget(figureBox(QStringLiteral("ds_sr"), onRow ? citizensMean(common) : 0, 7, 3,
                        QStringLiteral("Средняя индивидуальная доза"), this),
                    5, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("мЗв/год"), this), 5, 4, 1, 2);
    layout->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")), 0, Qt::AlignRight);
}

namespace {

// The program window's status bar, when there is one.
QStatusBar* programStatusBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            if (auto* bar = w->findChild<QStatusBar*>())
                return bar;
    return nullptr;
}

} // namespace

void citizensDoseTotals(const State& state, const QString& dbfDir, dbf::Table& common)
{
    Cal_132(state, dbfDir, common, programStatusBar());
    Edt_f2 form(state, common);
    kit::runModal(form);
}

} // namespace organisation
