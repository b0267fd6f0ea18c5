#include "territorial/passport/br_eqp2.h"

#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/passport/eqp_add.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

BrEqp2Form::BrEqp2Form(EquipmentRegister& reg, QWidget* parent) : kit::Form(Closable::No, parent), reg_(reg)
{
    setWindowTitle(QStringLiteral("Оборудование"));
    const State& state = reg_.state;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    layout->addWidget(new QLabel(QStringLiteral("Запись: ") + reg_.c_name, this));
    grid_ = new kit::RowGrid(reg_.w_eqp1, {{QStringLiteral("name1"), QStringLiteral("Наименование оборудования")}},
                             {QStringLiteral("year"), QStringLiteral("cod"), QStringLiteral("sn")},
                             {state.gnyearw, state.gccodpr, reg_.c_sn}, this);
    grid_->setObjectName(QStringLiteral("w_eqp1"));
    grid_->setEditable(state.glyeare);
    layout->addWidget(grid_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton* adder = addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QStringLiteral("Добавить запись"),
                                 [this] { this->add(); });
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QStringLiteral("Удалить запись"),
                        [this] { remove(); });
    refine_ = addButton(QStringLiteral("refine"),
                        state.glyeare ? QStringLiteral("Уточнить") : QStringLiteral("Просмотреть"),
                        QStringLiteral("Редактировать запись"), [this] { refine(); });
    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    for (QPushButton* b : {adder, delete_, refine_, exit})
        buttons->addWidget(b);
    adder->setEnabled(state.glyeare);
    connect(grid_, &kit::RowGrid::rowsChanged, this, &BrEqp2Form::refresh);
    refresh();
    resize(560, 400);
}

BrEqp2Form::~BrEqp2Form()
{
    // The grid goes before the register's table it shows.
    delete grid_;
}

void BrEqp2Form::refresh()
{
    const bool onUnit = grid_->hasCurrentRow();
    delete_->setEnabled(reg_.state.glyeare && onUnit);
    refine_->setEnabled(onUnit);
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
    kit::TableModel& rows = grid_->rows();
    rows.reload();
    dbf::Table& units = reg_.w_eqp1;
    const int name1 = units.requireField(u"name1");
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (units.valueAt(rows.recnoAt(row), name1).toString().trimmed().isEmpty()) {
            shared::SayOk(u"Не заполнено поле в таблице!");
            grid_->setCurrentIndex(rows.index(row, 0));
            grid_->setFocus();
            return false;
        }
    }
    const int count = qMax(1, rows.rowCount());
    dbf::Table& kinds = reg_.w_equipm;
    if (reg_.seekKind(reg_.c_name) && int(kinds.number(u"number")) != count
        && shared::SayYN(u"Провести пересчет оборудования?"))
        kinds.setValue(u"number", count);
    return true;
}

} // namespace territorial
