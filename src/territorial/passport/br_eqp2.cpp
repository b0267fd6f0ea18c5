#include "territorial/passport/br_eqp2.h"

#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/passport/eqp_add.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace territorial {

BrEqp2Form::BrEqp2Form(EquipmentRegister& reg, QWidget* parent)
    : RegisterList(reg, QStringLiteral("Оборудование"), parent)
{
    const State& state = reg_.state;
    layout_->addWidget(new QLabel(QStringLiteral("Запись: ") + reg_.c_name, this));
    auto* grid = new kit::RowGrid(reg_.w_eqp1, {{QStringLiteral("name1"), QStringLiteral("Наименование оборудования")}},
                                  {QStringLiteral("year"), QStringLiteral("cod"), QStringLiteral("sn")},
                                  {state.gnyearw, state.gccodpr, reg_.c_sn}, this);
    grid->setObjectName(QStringLiteral("w_eqp1"));
    setUp(grid, [this] { add(); }, [this] { remove(); }, [this] { refine(); });
}

void BrEqp2Form::standOn(bool found)
{
    grid_->rows().reload();
    if (found)
        grid_->rows().showCurrent();
    else
        grid_->setCurrentIndex({});
    grid_->setFocus();
    refresh();
}

void BrEqp2Form::openCard()
{
    EqpAddForm card(reg_, this);
    runChild(card);
}

void BrEqp2Form::add()
{
    const std::optional<QString> num = reg_.nextUnitNumber(reg_.c_sn);
    if (!num) {
        shared::SayOk(u"Номера оборудования этого вида исчерпаны: номер 9999 занят!");
        return;
    }
    dbf::Table& units = reg_.w_eqp1;
    units.appendBlank();
    units.setValue(u"cod", reg_.state.gccodpr);
    units.setValue(u"year", reg_.state.gnyearw);
    units.setValue(u"sn", reg_.c_sn);
    units.setValue(u"opgrv", 1);
    units.setValue(u"num", *num);
    const qint64 recno = units.recno();
    openCard();
    const bool kept = units.goTo(recno) && !units.isDeleted(recno);
    standOn(kept && reg_.seekUnit(units.trimmedText(u"name1")));
}

bool BrEqp2Form::onCurrentUnit()
{
    return grid_->hasCurrentRow() && reg_.w_eqp1.goTo(grid_->rows().recnoAt(grid_->currentIndex().row()));
}

void BrEqp2Form::remove()
{
    if (!onCurrentUnit())
        return;
    dbf::Table& units = reg_.w_eqp1;
    const QString num = units.trimmedText(u"num");
    if (grid_->deleteRow())
        reg_.deleteSources(reg_.c_sn, num);
    refresh();
}

void BrEqp2Form::refine()
{
    if (!onCurrentUnit())
        return;
    dbf::Table& units = reg_.w_eqp1;
    const QString name1 = units.trimmedText(u"name1");
    reg_.gcstrf2 = reg_.state.gcstrf + units.trimmedText(u"sn") + name1;
    openCard();
    standOn(reg_.seekUnit(name1));
}

bool BrEqp2Form::canLeave()
{
    if (!reg_.state.glyeare)
        return true;
    if (blankRow(u"name1"))
        return false;
    kit::TableModel& rows = grid_->rows();
    const int count = qMax(1, rows.rowCount());
    dbf::Table& kinds = reg_.w_equipm;
    if (reg_.seekKind(reg_.c_name) && int(kinds.number(u"number")) != count
        && shared::SayYN(u"Провести пересчет оборудования?"))
        kinds.setValue(u"number", count);
    return true;
}

} // namespace territorial
