#include "territorial/passport/br_opi.h"

#include "kit/column_delegate.h"
#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/source_fields.h"
#include "territorial/shell/state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

BrOpiForm::BrOpiForm(EquipmentRegister& reg, QWidget* parent)
    : kit::Form(Closable::Yes, parent), reg_(reg), recno_(reg.w_opi.recno())
{
    setWindowTitle(QStringLiteral("Открытый радионуклидный источник"));
    const bool editable = reg_.state.glyeare;
    reg_.n_num = reg_.w_opi.trimmedText(u"num");
    reg_.n_num1 = reg_.w_opi.trimmedText(u"num1");
    auto* layout = new QVBoxLayout(this);
    SourceFields source(*this, *layout, reg_.w_opi, reg_);
    source.text("name_i", QStringLiteral("Наименование ОРИ"));
    source.text("name_s", QStringLiteral("Вид соединения"));
    source.text("num_p", QStringLiteral("Номер паспорта"));
    source.date("date_i", QStringLiteral("Дата изгот-ния"));
    source.number("period", 3, QStringLiteral("Срок годности, лет"));
    source.power("act_m", "act_p", QStringLiteral("Активность, Бк"));
    source.power("mass_m", "mass_p", QStringLiteral("Масса, кг"));
    source.power("vol_m", "vol_p", QStringLiteral("Объем, куб.м"));
    source.text("okpo1", QStringLiteral("Код ОКПО, изготовителя"));
    source.text("okpo2", QStringLiteral("Код ОКПО, поставщика"));

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle);
    composition_ = new kit::RowGrid(reg_.w_opii,
                                    {{QStringLiteral("nucl"), QStringLiteral("Нуклид")},
                                     {QStringLiteral("proc"), QStringLiteral("Сод. %")}},
                                    {QStringLiteral("year"), QStringLiteral("cod"), QStringLiteral("sn"),
                                     QStringLiteral("num"), QStringLiteral("num1")},
                                    reg_.unitKey() << reg_.n_num1, this);
    composition_->setObjectName(QStringLiteral("w_opii"));
    auto* cells = new kit::ColumnDelegate(composition_);
    cells->setList(0, nuclideNames(reg_.nuclide), kit::ColumnDelegate::Entry::Typed);
    composition_->setItemDelegate(cells);
    composition_->setEditable(editable);
    middle->addWidget(composition_, 1);
    auto* record = new QGroupBox(QStringLiteral("Запись:"), this);
    auto* recordButtons = new QVBoxLayout(record);
    recordButtons->addWidget(addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QString(), [this] { addNuclide(); }));
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QString(), [this] { removeNuclide(); });
    recordButtons->addWidget(delete_);
    record->setVisible(editable);
    middle->addWidget(record);

    source.finish([this] { removeSource(); });
    connect(composition_, &kit::RowGrid::rowsChanged, this, &BrOpiForm::refresh);
    refresh();
    reg_.w_opi.goTo(recno_);
}

BrOpiForm::~BrOpiForm()
{
    // The grid goes before the register's table it shows.
    delete composition_;
}

void BrOpiForm::refresh()
{
    delete_->setEnabled(reg_.state.glyeare && composition_->hasCurrentRow());
}

void BrOpiForm::addNuclide()
{
    composition_->addRow();
    refresh();
}

void BrOpiForm::removeNuclide()
{
    if (!composition_->hasCurrentRow() || !shared::SayYN(u"Вы действительно хотите удалить эту запись?"))
        return;
    kit::TableModel& rows = composition_->rows();
    const int row = composition_->currentIndex().row();
    reg_.w_opii.goTo(rows.recnoAt(row));
    reg_.w_opii.deleteRow();
    rows.reload();
    if (const int next = qMin(row, rows.rowCount() - 1); next >= 0)
        reg_.w_opii.goTo(rows.recnoAt(next));
    rows.showCurrent();
    composition_->focusFirstColumn();
    refresh();
}

void BrOpiForm::removeSource()
{
    if (!shared::SayYN(u"Удалить информацию об открытом источнике излучения?"))
        return;
    if (reg_.w_opi.goTo(recno_))
        reg_.w_opi.deleteRow();
    reg_.deleteComposition(reg_.n_num1);
    leave();
}

} // namespace territorial
