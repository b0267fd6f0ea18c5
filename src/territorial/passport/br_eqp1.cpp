#include "territorial/passport/br_eqp1.h"

#include "dbf/key_range.h"
#include "kit/column_delegate.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/passport/br_eqp2.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/pr_iii.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

BrEqp1Form::BrEqp1Form(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QWidget* parent)
    : kit::Form(Closable::Yes, parent), reg_(std::make_unique<EquipmentRegister>(state, dbfDir)), dbfDir_(dbfDir),
      reports_(reports)
{
    setWindowTitle(QStringLiteral("Перечень оборудования, содержащего ИИИ"));
    QStringList kinds;
    dbf::Table& catalogue = reg_->equipm;
    for (bool ok = catalogue.first(); ok; ok = catalogue.next())
        kinds << catalogue.trimmedText(u"name");
    catalogue.first();
    lastKind_ = kinds.value(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    grid_ = passportGrid(reg_->w_equipm,
                         {{QStringLiteral("name"), QStringLiteral("Наименование из списка")},
                          {QStringLiteral("number"), QStringLiteral("Кол-во")}},
                         state, this);
    grid_->setObjectName(QStringLiteral("w_equipm"));
    auto* cells = new kit::ColumnDelegate(grid_);
    cells->setList(0, kinds, kit::ColumnDelegate::Entry::Typed);
    cells->setSpinner(1, 1, 9999);
    connect(cells, &kit::ColumnDelegate::chosen, this, [this](int column, const QString& entry) {
        if (column == 0)
            lastKind_ = entry;
    });
    grid_->setItemDelegate(cells);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setEditable(state.glyeare);

    auto* middle = new QHBoxLayout;
    layout->addLayout(middle);
    middle->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    middle->addLayout(side);
    auto* record = new QGroupBox(QStringLiteral("Запись:"), this);
    auto* recordButtons = new QVBoxLayout(record);
    QPushButton* adder = addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QString(), [this] { add(); });
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QString(), [this] { remove(); });
    refine_ = addButton(QStringLiteral("refine"), QStringLiteral("Уточнить"), QString(), [this] { refine(); });
    for (QPushButton* b : {adder, delete_, refine_})
        recordButtons->addWidget(b);
    side->addWidget(record);
    QPushButton* print = addButton(QStringLiteral("print"), QStringLiteral("Печать"), QString(), [this] { this->print(); });
    print->setEnabled(reports_ != nullptr);
    side->addWidget(print);
    side->addStretch();
    side->addWidget(addExitButton(QStringLiteral("В ы х о д")));
    adder->setEnabled(state.glyeare);
    connect(grid_, &kit::RowGrid::rowsChanged, this, &BrEqp1Form::refresh);
    refresh();
    if (state.glyeare && grid_->rows().rowCount() > 0)
        grid_->focusFirstColumn();
    resize(720, 420);
}

BrEqp1Form::~BrEqp1Form()
{
    // The grid goes before the tables it shows.
    delete grid_;
}

void BrEqp1Form::refresh()
{
    const bool onKind = grid_->hasCurrentRow();
    delete_->setEnabled(reg_->state.glyeare && onKind);
    refine_->setEnabled(onKind);
}

void BrEqp1Form::add()
{
    grid_->addRow();
    dbf::Table& kinds = reg_->w_equipm;
    kinds.setValue(u"name", lastKind_);
    kinds.setValue(u"number", 1);
    grid_->rows().reload();
    grid_->focusFirstColumn();
    refresh();
}

void BrEqp1Form::remove()
{
    if (!grid_->hasCurrentRow())
        return;
    dbf::Table& kinds = reg_->w_equipm;
    const qint64 recno = grid_->rows().recnoAt(grid_->currentIndex().row());
    kinds.goTo(recno);
    const QString name = kinds.trimmedText(u"name");
    // A kind not yet refined has no code: the catalogue's tells whose units are meant.
    const QString sn = reg_->catalogueCode(name).value_or(kinds.trimmedText(u"sn"));
    if (!grid_->deleteRow())
        return;
    // Kinds without a code share one empty code: the units of the others must stay.
    bool sharedCode = false;
    if (sn.isEmpty()) {
        const int snField = kinds.requireField(u"sn");
        for (qint64 other : dbf::KeyRange::ofParts(kinds, {reg_->state.gnyearw, reg_->state.gccodpr}).recnos())
            sharedCode = sharedCode || kinds.valueAt(other, snField).toString().trimmed().isEmpty();
    }
    if (sharedCode)
        shared::SayOk(u"Единицы оборудования этого вида не удалены:",
                      u"без кода из списка они общие с другим видом.");
    else
        reg_->deleteUnits(sn);
    grid_->rows().reload();
    grid_->rows().showCurrent();
    refresh();
}

void BrEqp1Form::refreshCodes()
{
    dbf::KeyRange kinds = dbf::KeyRange::ofParts(reg_->w_equipm, {reg_->state.gnyearw, reg_->state.gccodpr});
    kinds.forEach([this](dbf::Table& row) {
        row.setValue(u"sn", reg_->catalogueCode(row.trimmedText(u"name")).value_or(QString()));
    });
}

void BrEqp1Form::refine()
{
    if (!grid_->hasCurrentRow())
        return;
    State& state = reg_->state;
    dbf::Table& kinds = reg_->w_equipm;
    kinds.goTo(grid_->rows().recnoAt(grid_->currentIndex().row()));
    reg_->c_name = kinds.trimmedText(u"name");
    reg_->gcstrf1 = state.gcstrf + reg_->c_name;
    if (state.glyeare)
        refreshCodes();
    reg_->seekKind(reg_->c_name);
    reg_->c_sn = kinds.trimmedText(u"sn");
    {
        BrEqp2Form units(*reg_, this);
        runChild(units);
    }
    grid_->rows().reload();
    if (reg_->seekKind(reg_->c_name))
        grid_->rows().showCurrent();
    refresh();
    grid_->focusFirstColumn();
}

void BrEqp1Form::print()
{
    PrIiiForm choice(*reg_, dbfDir_, *reports_, this);
    runChild(choice);
}

void br_eqp1(State& state, const QString& dbfDir, kit::ReportLibrary* reports)
{
    BrEqp1Form form(state, dbfDir, reports);
    kit::runModal(form);
}

} // namespace territorial
