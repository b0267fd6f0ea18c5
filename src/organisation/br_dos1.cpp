#include "organisation/br_dos1.h"

#include "organisation/catalogue.h"
#include "organisation/form_parts.h"
#include "organisation/dose_grid.h"
#include "organisation/dose_totals.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/person_print.h"

#include "kit/banded_header.h"
#include "kit/form_helpers.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organisation {

void closeEquivalentDoses(dbf::Table& person, const QString& year, const QString& cod)
{
    dbf::KeyRange::ofParts(person, {year, cod}).forEach([](dbf::Table& row) {
        QVariantMap marked;
        for (const QString& field : {QStringLiteral("d_eqv11"), QStringLiteral("d_eqv12"), QStringLiteral("d_eqv13"),
                                    QStringLiteral("d_eqv16")})
            if (row.number(field) < 0)
                marked.insert(field, -1);
        if (!marked.isEmpty())
            row.setRecord(marked);
    });
}

Br_dos1::Br_dos1(const State& state, dbf::Table& person, int num_recf1, QWidget* parent)
    : kit::Form(Closable::No, parent)
{
    setObjectName(QStringLiteral("br_dos1"));
    setWindowTitle(QStringLiteral("Эквивалентные и эффективные дозы персонала"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    layout->addWidget(new QLabel(QStringLiteral("Персонал   (") + QString::number(num_recf1) + QStringLiteral("чел. )"), this));

    const bool editable = state.glyeare;
    grid_ = new kit::RowGrid(person,
                             {{QStringLiteral("name"), QStringLiteral("Персонал"), true},
                              {QStringLiteral("d_ext"), QStringLiteral("Внешнее"), true},
                              {QStringLiteral("d_int"), QStringLiteral("Внутреннее"), true},
                              {QStringLiteral("d_sum"), QStringLiteral("Всего"), true},
                              {QStringLiteral("d_eqv11"), QStringLiteral("Хрусталик")},
                              {QStringLiteral("d_eqv12"), QStringLiteral("Кожа")},
                              {QStringLiteral("d_eqv13"), QStringLiteral("Кисти, стопы")},
                              {QStringLiteral("d_eqv16"), QStringLiteral("Низ живота"), true}},
                             {QStringLiteral("year"), QStringLiteral("cod")}, {state.gnyearw, state.gccodpr}, this);
    grid_->setObjectName(QStringLiteral("doses"));
    auto* header = new kit::BandedHeader(2,
                                         {{0, 1, 3, QStringLiteral("Эффективная доза, мЗв ")},
                                          {0, 4, 4, QStringLiteral("Эквивалентная доза на часть тела, мЗв ")}},
                                         grid_);
    header->setColumnToolTip(4, QStringLiteral("11-хрусталик глаза"));
    header->setColumnToolTip(5, QStringLiteral("12-кожа"));
    header->setColumnToolTip(6, QStringLiteral("13-кисти рук и стопы"));
    header->setColumnToolTip(7, QStringLiteral("16 - нижняя часть области живота (только для женщин до 45 лет)"));
    header->setColumnDisabled(7);
    grid_->setHorizontalHeader(header);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    grid_->setEditable(editable);
    kit::nameInput(grid_, QStringLiteral("Персонал"));
    layout->addWidget(grid_, 1);
    if (grid_->rows().rowCount() > 0)
        grid_->setCurrentIndex(grid_->rows().index(0, editable ? 4 : 0));

    layout->addWidget(addButton(QStringLiteral("exit"), kit::withExitMnemonic(QStringLiteral("В    ы    х    о   д")),
                                QString(),
                                [this, &state, &person] {
                                    if (state.glyeare)
                                        closeEquivalentDoses(person, state.gnyearw, state.gccodpr);
                                    leave();
                                }),
                      0, Qt::AlignRight);
    resize(960, 480);
    grid_->setFocus();
}

void Cal_13(const State& state, const QString& dbfDir, dbf::Table& common)
{
    reviewCountedTotals(state, dbfDir, common, TotalsFields::GroupA, [&state](dbf::Table& person, int counted) {
        Br_dos1 grid(state, person, counted);
        kit::runModal(grid);
    });
}

} // namespace organisation
