#include "organisation/br_dos2.h"

#include "organisation/catalogue.h"
#include "organisation/form_parts.h"
#include "organisation/dose_grid.h"
#include "organisation/dose_totals.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/person_print.h"

#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/number_edit.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organisation {

Dos_ekv::Dos_ekv(const State& state, dbf::Table& person, const QString& pp11, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setObjectName(QStringLiteral("dos_ekv"));
    setWindowTitle(QStringLiteral("Эквивалентные дозы на часть тела"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("АВАРИЙНОЕ ОБЛУЧЕНИЕ"), this), 0, Qt::AlignCenter);
    auto* who = new QLineEdit(pp11, this);
    who->setObjectName(QStringLiteral("pp11"));
    who->setReadOnly(true);
    kit::nameInput(who, QStringLiteral("Гражданин"));
    layout->addWidget(who);
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    boxes->addRow(new QLabel(QStringLiteral("Часть тела"), this), new QLabel(QStringLiteral("Эквивалентная доза, мЗв"), this));
    const QStringList captions = {
        QStringLiteral("1 - половые железы"),      QStringLiteral("2 - красный костный мозг"),
        QStringLiteral("3 - толстый кишечник"),    QStringLiteral("4 - легкие"),
        QStringLiteral("5 - желудок"),             QStringLiteral("6 - мочевой пузырь"),
        QStringLiteral("7 - грудные железы"),      QStringLiteral("8 - печень"),
        QStringLiteral("9 - пищевод"),             QStringLiteral("10 - щитовидная железа"),
        QStringLiteral("1 - хрусталик глаза"),     QStringLiteral("2 - кожа"),
        QStringLiteral("3 - кисти рук и стопы"),   QStringLiteral("14 - поверхность костей"),
        QStringLiteral("15 - остальные"),          QStringLiteral("16 - нижняя часть живота")};
    auto* binder = new kit::FieldBinder(person, this);
    QList<QWidget*> shownOnly;
    for (int organ = 1; organ <= 16; ++organ) {
        const QString field = QStringLiteral("d_ekv%1").arg(organ);
        const dbf::Field& f = person.fields().at(person.requireField(field));
        auto* box = new kit::NumberEdit(f.width, f.decimals, this);
        box->setObjectName(field);
        kit::addLabelledRow(boxes, captions.at(organ - 1), box);
        binder->bind(box, field);
        if (organ == 16) {
            box->setToolTip(QStringLiteral("Только для женщин в возрасте до 45 лет"));
            boxes->labelForField(box)->setToolTip(box->toolTip());
        }
        if (organ < 11 || organ > 13)
            shownOnly.append(box);
    }
    binder->load();
    binder->setEditable(state.glyeare);
    for (QWidget* box : std::as_const(shownOnly)) {
        box->setEnabled(false);
        boxes->labelForField(box)->setEnabled(false);
    }
}

Br_dos2::Br_dos2(const State& state, dbf::Table& person, int num_recf1, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , person_(person)
{
    setObjectName(QStringLiteral("br_dos2"));
    setWindowTitle(QStringLiteral("Эквивалентные дозы при аварийном облучении"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    layout->addWidget(new QLabel(QStringLiteral("Аварийное облучение"), this), 0, Qt::AlignCenter);
    layout->addWidget(new QLabel(QStringLiteral("Список лиц   (") + QString::number(num_recf1) + QStringLiteral("чел. )"), this));
    layout->addWidget(new QLabel(QStringLiteral("Эффективная доза, мЗв "), this), 0, Qt::AlignRight);
    grid_ = new kit::RowGrid(person_,
                             {{QStringLiteral("name"), QStringLiteral("Список лиц"), true},
                              {QStringLiteral("d_ext"), QStringLiteral("Внешнее"), true},
                              {QStringLiteral("d_int"), QStringLiteral("Внутреннее"), true},
                              {QStringLiteral("d_sum"), QStringLiteral("Всего"), true}},
                             {QStringLiteral("year"), QStringLiteral("cod")}, {state_.gnyearw, state_.gccodpr}, this);
    grid_->setObjectName(QStringLiteral("doses"));
    grid_->setEditable(false);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    kit::nameInput(grid_, QStringLiteral("Список лиц"));
    layout->addWidget(grid_, 1);
    if (grid_->rows().rowCount() > 0)
        grid_->setCurrentIndex(grid_->rows().index(0, 0));
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("ekv"), QStringLiteral("Эквивалентные дозы на часть тела"), QString(),
                                 [this] { equivalentDoses(); }));
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В ы х о д")));
    resize(640, 480);
    grid_->setFocus();
}

void Br_dos2::equivalentDoses()
{
    const int row = grid_->currentIndex().row();
    if (row < 0 || !person_.goTo(grid_->rows().recnoAt(row)))
        return;
    const QString pp11 = person_.trimmedText(u"name").trimmed();
    Dos_ekv form(state_, person_, pp11);
    runChild(form);
    grid_->rows().reload();
    grid_->setCurrentIndex(grid_->rows().index(row, 0));
    grid_->setFocus();
}

void Cal_22(const State& state, const QString& dbfDir, dbf::Table& common)
{
    reviewCountedTotals(state, dbfDir, common, TotalsFields::Citizens, [&state](dbf::Table& person, int counted) {
        Br_dos2 list(state, person, counted);
        kit::runModal(list);
    });
}

} // namespace organisation
