#include "kit/pick_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kit {

PickList::PickList(const Texts& texts, const QList<Row>& rows, std::function<void(const Row&)> chosen, QWidget* parent)
    : Form(Form::Closable::No, parent)
    , chosen_(std::move(chosen))
    , grid_(new QTableView(this))
    , model_(new QStandardItemModel(0, 2, this))
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.caption);

    model_->setHorizontalHeaderLabels({texts.codeHeader, texts.nameHeader});
    for (const Row& r : rows) {
        auto* code = new QStandardItem(r.first);
        code->setFlags(Qt::ItemIsEnabled); // neither editable nor selectable
        auto* name = new QStandardItem(r.second);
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

    auto* note = new QLabel(texts.hint, this);
    QPushButton* button = addButton(QStringLiteral("confirm"), QStringLiteral("Подтвердить"), texts.buttonTip,
        [this] { confirm(); });
    connect(grid_, &QAbstractItemView::activated, this, &PickList::confirm); // Enter or a double click

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(note);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    resize(460, 520);
    grid_->setFocus();
}

void PickList::confirm()
{
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid() && chosen_)
        chosen_({model_->item(current.row(), 0)->text(), model_->item(current.row(), 1)->text()});
    leave();
}

} // namespace kit
