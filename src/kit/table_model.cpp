#include "kit/table_model.h"

#include "dbf/key_range.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/field_binder.h"
#include "kit/prompts.h"

#include <QDate>
#include <QItemSelectionModel>

namespace kit {

namespace {

// Puts the cursor back where it stood when it leaves scope.
class CursorKeeper {
public:
    explicit CursorKeeper(dbf::Table& table) : table_(table), recno_(table.recno()) {}
    ~CursorKeeper()
    {
        if (table_.recno() == recno_)
            return;
        if (recno_ > 0) {
            table_.goTo(recno_);
        } else {
            table_.last();
            table_.next();
        }
    }

private:
    dbf::Table& table_;
    qint64 recno_;
};

} // namespace

TableModel::TableModel(dbf::Table& table, QList<GridColumn> columns, QObject* parent)
    : TableModel(table, std::move(columns), QStringList(), parent)
{
}

TableModel::TableModel(dbf::Table& table, QList<GridColumn> columns, QStringList keyParts, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)), keyParts_(std::move(keyParts))
{
    for (const GridColumn& c : std::as_const(columns_))
        fieldIndexes_.append(table_.requireField(c.field));
    reload();
}

void TableModel::reload()
{
    beginResetModel();
    recnos_ = shownRecords();
    endResetModel();
    showCurrent();
}

QList<qint64> TableModel::shownRecords() const
{
    CursorKeeper keep(table_);
    if (!keyParts_.isEmpty())
        return dbf::KeyRange::ofParts(table_, keyParts_).recnos();
    QList<qint64> recnos;
    for (bool ok = table_.first(); ok; ok = table_.next())
        recnos.append(table_.recno());
    return recnos;
}

void TableModel::setKeyRange(QStringList keyParts)
{
    keyParts_ = std::move(keyParts);
    reload();
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(recnos_.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

const dbf::Field& TableModel::field(int column) const
{
    return table_.fields().at(fieldIndexes_.at(column));
}

qint64 TableModel::recnoAt(int row) const
{
    return row >= 0 && row < recnos_.size() ? recnos_.at(row) : 0;
}

int TableModel::rowOf(qint64 recno) const
{
    return int(recnos_.indexOf(recno));
}

QVariant TableModel::valueAt(int row, int column) const
{
    CursorKeeper keep(table_);
    if (!table_.goTo(recnoAt(row)))
        return {};
    return table_.value(fieldIndexes_.at(column));
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (released_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole))
        return {};
    const dbf::Field& field = this->field(index.column());
    const bool number = field.type == 'N' || field.type == 'F' || field.type == 'I' || field.type == 'B' || field.type == 'Y';
    if (role == Qt::TextAlignmentRole)
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    QVariant value;
    try {
        value = valueAt(index.row(), index.column());
    } catch (const dbf::Error&) {
        return {};
    }
    if (role == Qt::EditRole)
        return value;
    if (const auto& display = columns_.at(index.column()).display)
        return display(value);
    if (number)
        return value.toDouble() == 0 ? QString() : dbf::numberText(value.toDouble(), field.decimals);
    if (field.type == 'D')
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (field.type == 'C' || field.type == 'M')
        return value.toString().trimmed();
    return value;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section >= 0 && section < columns_.size()
        && !columns_.at(section).toolTip.isEmpty())
        return columns_.at(section).toolTip;
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns_.size() ? QVariant(columns_.at(section).caption) : QVariant();
    return section + 1;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable_ && !columns_.at(index.column()).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (released_ || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    bool moved = false;
    try {
        CursorKeeper keep(table_);
        if (!table_.goTo(recnoAt(index.row())))
            return false;
        const bool ordered = table_.order() >= 0;
        const QString key = ordered ? table_.currentKey() : QString();
        table_.setValue(fieldIndexes_.at(index.column()), value);
        moved = ordered && table_.currentKey() != key;
    } catch (const dbf::Error& e) {
        Prompts::current().message(Prompts::attentionTitle(), {e.message(), QStringLiteral(" "), e.file()});
        return false;
    }
    Q_EMIT dataChanged(index, index);
    if (moved)
        reorder();
    return true;
}

void TableModel::reorder()
{
    const QList<qint64> now = shownRecords();
    if (now == recnos_)
        return;
    if (now.size() != recnos_.size()) {
        // The row left the rows shown: no mere move. After the editor that
        // wrote it has closed.
        QMetaObject::invokeMethod(this, &TableModel::reload, Qt::QueuedConnection);
        return;
    }
    // The row moves to its place in the order; the view's current row, its
    // selection and an open editor move with it.
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& old : before) {
        const int row = int(now.indexOf(recnos_.value(old.row())));
        after.append(row >= 0 ? index(row, old.column()) : QModelIndex());
    }
    recnos_ = now;
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}

void TableModel::setEditable(bool editable)
{
    if (editable_ == editable)
        return;
    editable_ = editable;
    if (!recnos_.isEmpty())
        Q_EMIT dataChanged(this->index(0, 0), this->index(rowCount() - 1, columnCount() - 1));
}

void TableModel::follow(QItemSelectionModel* selection)
{
    selection_ = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (syncing_ || !current.isValid())
            return;
        // The value typed on the old row goes to the old row.
        FieldBinder::commitFocusedEditor();
        const qint64 recno = recnoAt(current.row());
        if (recno > 0 && recno != table_.recno() && table_.goTo(recno))
            Q_EMIT currentRecordChanged(recno);
    });
    showCurrent();
}

void TableModel::showCurrent()
{
    if (!selection_)
        return;
    const int row = rowOf(table_.recno());
    syncing_ = true;
    if (row >= 0)
        selection_->setCurrentIndex(index(row, qMax(0, selection_->currentIndex().column())),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection_->clearCurrentIndex();
    syncing_ = false;
}

QVariant TableModel::yesNo(const QVariant& value)
{
    return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
}

} // namespace kit
