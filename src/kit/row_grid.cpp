#include "kit/row_grid.h"

#include "dbf/table.h"
#include "kit/field_delegate.h"
#include "kit/prompts.h"

#include <QHeaderView>

namespace kit {

RowGrid::RowGrid(dbf::Table& table, QList<GridColumn> columns, QStringList keyFields, QStringList keyValues,
                 QWidget* parent)
    : QTableView(parent)
    , table_(table)
    , keyFields_(std::move(keyFields))
    , keyValues_(std::move(keyValues))
    , model_(new TableModel(table, std::move(columns), keyValues_, this))
{
    setModel(model_);
    setItemDelegate(new FieldDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setEditable(true);
    // Stand on the first row; the table's cursor follows the grid's.
    if (!keyValues_.isEmpty() && model_->rowCount() > 0)
        table_.goTo(model_->recnoAt(0));
    model_->follow(selectionModel());
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RowGrid::rowsChanged);
    // Headings read whole; the last column (a memo, as a rule) takes the rest.
    resizeColumnsToContents();
    fitRows();
}

bool RowGrid::hasCurrentRow() const
{
    const qint64 recno = model_->recnoAt(currentIndex().row());
    return currentIndex().isValid() && recno > 0 && !table_.isDeleted(recno);
}

void RowGrid::addRow()
{
    // One write with its key: a row the header counts always belongs to the passport.
    QVariantMap key;
    for (int i = 0; i < keyFields_.size() && i < keyValues_.size(); ++i)
        key.insert(keyFields_.at(i), keyValues_.at(i));
    table_.append(key);
    model_->reload();
    fitRows();
    focusFirstColumn();
    Q_EMIT rowsChanged();
}

bool RowGrid::deleteRow()
{
    if (!hasCurrentRow())
        return false;
    const int row = currentIndex().row();
    const qint64 recno = model_->recnoAt(row);
    if (!Prompts::current().question(Prompts::attentionTitle(),
                                     {QStringLiteral("Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")})) {
        focusFirstColumn();
        return false;
    }
    table_.goTo(recno);
    table_.deleteRow();
    if (update_rows()) {
        model_->reload();
        const int next = qMin(row, model_->rowCount() - 1);
        if (next >= 0)
            table_.goTo(model_->recnoAt(next));
        model_->showCurrent();
    }
    fitRows();
    focusFirstColumn();
    Q_EMIT rowsChanged();
    return true;
}

void RowGrid::setEditable(bool editable)
{
    model_->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void RowGrid::focusFirstColumn()
{
    const int row = currentIndex().row();
    if (row >= 0)
        selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::ClearAndSelect);
    setFocus();
}

void RowGrid::fitRows()
{
    // Memos show their lines.
    resizeRowsToContents();
}

} // namespace kit
