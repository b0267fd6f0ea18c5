#include "organisation/dose_grid.h"

#include "organisation/catalogue.h"
#include "organisation/form_parts.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/period_row.h"

#include "kit/form_helpers.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace organisation {

namespace {

QString doseField(DoseKind kind) { return kind == DoseKind::External ? QStringLiteral("d_ext") : QStringLiteral("d_int"); }

bool within(const QWidget* widget, const QWidget* area)
{
    return widget && (widget == area || area->isAncestorOf(widget));
}

} // namespace

bool listedFor(const dbf::Table& person, DoseKind kind)
{
    return kind == DoseKind::External ? person.logical(u"idk_ext") || person.number(u"ext_gr") > 0
                                      : person.logical(u"idk_int") || person.number(u"int_gr") > 0;
}

void restrictPersons(dbf::Table& person, std::function<bool(const dbf::Table&)> listed)
{
    // Table::setFilter moves to the first visible row; unarmed, that is the first row.
    auto armed = std::make_shared<bool>(false);
    person.setFilter([armed, listed = std::move(listed)](const dbf::Table& row) { return !*armed || listed(row); });
    *armed = true;
}

QStringList doseWarning(double dose)
{
    const QString sure = QStringLiteral("Вы  УВЕРЕНЫ  в величине дозы?");
    if (dose == -1)
        return {};
    if (dose > 50)
        return {QStringLiteral("Доза облучения больше 50 мЗв!"), QString(), sure};
    if (dose > 20)
        return {QStringLiteral("Доза облучения больше 20 мЗв!"), QString(), sure};
    if (dose < 0.1)
        return {QStringLiteral("Доза облучения меньше 0.1 мЗв!"), QString(), sure};
    return {};
}

void closeDoseGrid(dbf::Table& person, DoseKind kind, dbf::Table* periods, const QString& year, const QString& cod)
{
    const int d_ext = person.requireField(u"d_ext");
    const int d_int = person.requireField(u"d_int");
    const int num = person.requireField(u"num");
    const bool external = kind == DoseKind::External;
    dbf::KeyRange::ofParts(person, {year, cod}).forEach([&](dbf::Table& row) {
        double e = row.value(d_ext).toDouble();
        double i = row.value(d_int).toDouble();
        double& own = external ? e : i;
        if (own < 0)
            own = -1;
        double sum = 0;
        if (e < 0)
            sum = i > 0 ? i : -1;
        else
            sum = i > 0 ? e + i : e;
        row.setRecord({{external ? QStringLiteral("d_ext") : QStringLiteral("d_int"), own}, {QStringLiteral("d_sum"), sum}});
        if (periods) {
            shared::seekPersonDoses(*periods, year, cod, row.value(num).toString());
            periods->setValue(u"dose1", own);
        }
    });
}

DoseGrid::DoseGrid(const State& state, dbf::Table& person, DoseKind kind, dbf::Table* periods, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , person_(person)
{
    const bool external = kind == DoseKind::External;
    setObjectName(external ? QStringLiteral("dos_ext") : QStringLiteral("dos_int"));
    setWindowTitle(external ? QStringLiteral("Дозы внешнего облучения") : QStringLiteral("Дозы внутреннего облучения"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));

    grid_ = new kit::RowGrid(person_,
                             {{QStringLiteral("name"), QStringLiteral("Персонал"), true},
                              {doseField(kind), QStringLiteral("Доза, мЗв")}},
                             {QStringLiteral("year"), QStringLiteral("cod")}, {state_.gnyearw, state_.gccodpr}, this);
    grid_->setObjectName(QStringLiteral("doses"));
    grid_->setEditable(state_.glyeare);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    kit::nameInput(grid_, QStringLiteral("Персонал"));
    layout->addWidget(grid_, 1);
    if (grid_->rows().rowCount() > 0)
        grid_->setCurrentIndex(grid_->rows().index(0, doseColumn_));

    if (state_.glyeare) {
        // A dose cell is left when the cursor moves off it or the focus goes to
        // another control of the grid's form, whether or not it was changed.
        connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current, const QModelIndex& previous) {
                    if (previous.isValid() && previous.column() == doseColumn_ && current != previous)
                        cellLeft(previous.row());
                });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (within(old, grid_) && now && !within(now, grid_) && now->window() == this
                && grid_->currentIndex().column() == doseColumn_)
                cellLeft(grid_->currentIndex().row());
        });
    }

    layout->addWidget(addButton(QStringLiteral("exit"), kit::withExitMnemonic(QStringLiteral("В    ы    х    о   д")),
                                QString(),
                                [this, kind, periods] {
                                    if (state_.glyeare)
                                        closeDoseGrid(person_, kind, periods, state_.gnyearw, state_.gccodpr);
                                    leave();
                                }),
                      0, Qt::AlignRight);
    resize(520, 480);
    grid_->setFocus();
}

DoseGrid::~DoseGrid() { disconnect(qApp, nullptr, this, nullptr); }

void DoseGrid::reject()
{
    if (state_.glyeare)
        leave();
}

void DoseGrid::cellLeft(int row)
{
    if (!person_.goTo(grid_->rows().recnoAt(row)))
        return;
    const QStringList warning = doseWarning(person_.number(grid_->rows().field(doseColumn_).name));
    if (!warning.isEmpty())
        shared::sayOkLines(warning);
}

void IDK_Inf(const State& state, const QString& dbfDir, QStringView kind, QStringView persons)
{
    const DoseKind doses = kind == u"2" ? DoseKind::Internal : DoseKind::External;
    const bool staff = persons != u"a";
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    dbf::Table person = catalogue.openTable(staff ? u"person" : u"person_a");
    dbf::Table periods;
    if (staff)
        periods = catalogue.openTable(doses == DoseKind::External ? u"idk_ext" : u"idk_int");
    restrictPersons(person, [doses](const dbf::Table& row) { return listedFor(row, doses); });
    if (!dbf::KeyRange::ofParts(person, {state.gnyearw, state.gccodpr}).first()) {
        shared::SayOk(u"Список персонала пуст");
        return;
    }
    DoseGrid grid(state, person, doses, staff ? &periods : nullptr);
    kit::runModal(grid);
}

} // namespace organisation
