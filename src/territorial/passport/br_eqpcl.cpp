#include "territorial/passport/br_eqpcl.h"

#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/passport/br_cli.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QVBoxLayout>

namespace territorial {

BrEqpclForm::BrEqpclForm(EquipmentRegister& reg, QWidget* parent)
    : RegisterList(reg, QStringLiteral("Закрытые радионуклидные источники"), parent)
{
    for (const QString& label : {QStringLiteral("Запись: "), reg_.c_name, reg_.c_name1})
        layout_->addWidget(new QLabel(label, this));
    auto* grid = new kit::RowGrid(reg_.w_cli,
                                  {{QStringLiteral("type"), QStringLiteral("Тип, обозначение источника")},
                                   {QStringLiteral("num_f"), QStringLiteral("Заводской номер")}},
                                  {QStringLiteral("year"), QStringLiteral("cod"), QStringLiteral("sn"), QStringLiteral("num")},
                                  reg_.unitKey(), this);
    grid->setObjectName(QStringLiteral("w_cli"));
    setUp(grid, [this] { add(); }, [this] { grid_->deleteRow(); }, [this] { refine(); });
}

void BrEqpclForm::openCard()
{
    const QString num1 = reg_.w_cli.trimmedText(u"num1");
    reg_.gcstrf3 = reg_.state.gcstrf + reg_.c_sn + reg_.n_num + num1;
    {
        BrCliForm card(reg_, this);
        runChild(card);
    }
    grid_->rows().reload();
    if (reg_.seekSource(reg_.w_cli, num1))
        grid_->rows().showCurrent();
    grid_->setFocus();
    refresh();
}

void BrEqpclForm::add()
{
    const std::optional<QString> num1 = reg_.nextSourceNumber(reg_.w_cli);
    if (!num1) {
        shared::SayOk(u"Номера источников этого оборудования исчерпаны: номер 9999 занят!");
        return;
    }
    dbf::Table& sources = reg_.w_cli;
    sources.appendBlank();
    const QStringList key = reg_.unitKey();
    const char16_t* fields[] = {u"year", u"cod", u"sn", u"num"};
    for (int i = 0; i < 4; ++i)
        sources.setValue(QStringView(fields[i]), key.at(i));
    sources.setValue(u"num1", *num1);
    openCard();
}

void BrEqpclForm::refine()
{
    if (!grid_->hasCurrentRow() || !reg_.w_cli.goTo(grid_->rows().recnoAt(grid_->currentIndex().row())))
        return;
    openCard();
}

bool BrEqpclForm::canLeave()
{
    return !reg_.state.glyeare || !blankRow(u"type");
}

} // namespace territorial
