#include "territorial/shell/first_in.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

First_In::First_In(const QList<Subject>& subjects, State& state, QWidget* parent)
    : kit::Form(kit::Form::Closable::No, parent)
    , state_(state)
    , grid_(new QTableView(this))
    , model_(new QStandardItemModel(0, 2, this))
{
    setObjectName(QStringLiteral("First_In"));
    setWindowTitle(QStringLiteral("Список субъектов Российской Федерации"));

    model_->setHorizontalHeaderLabels({QStringLiteral("Код"), QStringLiteral("Субъект РФ")});
    for (const Subject& s : subjects) {
        auto* code = new QStandardItem(s.code);
        code->setFlags(Qt::ItemIsEnabled); // neither editable nor selectable
        auto* name = new QStandardItem(s.name);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model_->appendRow({code, name});
    }
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setTabKeyNavigation(false); // Tab goes on to the button
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setColumnWidth(0, 50);
    // The code column takes no cursor: the cursor stays in the name column.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.column() != 1)
            grid_->setCurrentIndex(model_->index(current.row(), 1));
    });
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 1));

    auto* note = new QLabel(QStringLiteral("Выберите субъект РФ и щелкните по кнопке"), this);
    QPushButton* button = addButton(QStringLiteral("confirm"), QStringLiteral("Подтвердить"), QStringLiteral("Выбор субъекта РФ"),
        [this] { confirm(); });
    connect(grid_, &QAbstractItemView::activated, this, &First_In::confirm); // Enter or a double click

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(note);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    resize(460, 520);
    grid_->setFocus();
}

void First_In::confirm()
{
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid()) {
        state_.gccodt = model_->item(current.row(), 0)->text();
        state_.name_ter = model_->item(current.row(), 1)->text();
    }
    leave();
}

} // namespace territorial
