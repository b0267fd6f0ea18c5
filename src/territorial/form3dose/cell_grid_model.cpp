#include "territorial/form3dose/cell_grid_model.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "territorial/form3dose/form3_cells.h"
#include "territorial/form3dose/mean_texts.h"

#include <QBrush>

namespace territorial {

namespace {

struct Heading {
    const char16_t* text;
    const char16_t* tip;
};

const Heading kindHeadings[] = {
    {u"Флюорограммы\nпленочн.", u"Флюорограммы"},     {u"Флюорограммы\nцифровые", u"Флюорограммы"},
    {u"Рентгенограммы\nпленочн.", u"Рентгенограммы"}, {u"Рентгенограммы\nцифровые", u"Рентгенограммы"},
    {u"Р С", u"Рентгеноскопии"},                      {u"К Т", u"Компьютерные томографии"},
    {u"С И", u"Специальные исследования"},            {u"Проч.", u"Прочие"},
    {u"Сумм. доза, чел-Зв", u"Суммапная коллективная доза, чел-Зв (сумма граф с 3 по 10)"},
    {u"Колич. исслед., ед.", u"Общееколичество проведенных исследований, ед."}};

// A stored value as the cell shows it: nothing at zero, no trailing zeros.
QString shownValue(double value, int decimals)
{
    return value == 0 ? QString() : dbf::trimmedNumberText(value, decimals);
}

QString rowTip(int row)
{
    switch (row) {
    case 10:
    case 11:
        return QStringLiteral("ЖКТ - желудочно-кишечный тракт");
    case 13:
        return QStringLiteral("ЧЛО - челюстно-лицевая область");
    case 14:
        return QStringLiteral("МВС - мочевыводящая система");
    default:
        return {};
    }
}

} // namespace

CellGridModel::CellGridModel(Page page, const Form3Cells& cells, dbf::Table* table, const MeanTexts* means,
                             bool editable, QObject* parent)
    : QAbstractTableModel(parent)
    , page_(page)
    , cells_(cells)
    , table_(table)
    , means_(means)
    , editable_(editable && page != Page::Means)
{
}

int CellGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Form3Cells::totalRow;
}

int CellGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (page_ == Page::Means ? 10 : 11);
}

int CellGridModel::position(int column) const
{
    if (column < 2)
        return 0;
    if (column < 10)
        return column - 1;
    return page_ == Page::Counts ? 10 : 9;
}

bool CellGridModel::shown(int row, int k) const
{
    if (k <= Form3Cells::kinds)
        return Form3Cells::shown(row, k);
    return k == 10 || row != 2; // code 7 is not shown for row 02
}

QString CellGridModel::field(const QModelIndex& index) const
{
    const int row = index.row() + 1, k = position(index.column());
    if (k == 0 || !shown(row, k))
        return {};
    return page_ == Page::Counts ? cells_.count(row, k) : page_ == Page::Doses ? cells_.dose(row, k) : QString();
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row() + 1, k = position(index.column());
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return Form3Cells::screenCaption(row);
        if (role == Qt::ToolTipRole && !rowTip(row).isEmpty())
            return rowTip(row);
        return {};
    }
    if (index.column() == 1)
        return role == Qt::DisplayRole ? QVariant(Form3Cells::rowCode(row)) : QVariant();
    if (!shown(row, k))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (page_ == Page::Means) {
        if (role == Qt::DisplayRole)
            return means_->text(row, k);
        if (role == Qt::ForegroundRole && means_->colour(row, k).isValid())
            return QBrush(means_->colour(row, k));
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const double value = table_->recno() > 0 ? table_->number(field(index)) : 0;
    if (role == Qt::EditRole)
        return value;
    return shownValue(value, page_ == Page::Counts ? 0 : 10);
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || table_->recno() <= 0)
        return false;
    table_->setValue(field(index), value.toDouble());
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const
{
    const int row = index.row() + 1, k = position(index.column());
    if (k == 0)
        return Qt::ItemIsEnabled;
    if (!shown(row, k))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool computed = row == Form3Cells::totalRow || (page_ == Page::Doses && k == 9);
    if (editable_ && !computed)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const int k = position(section);
    const QString number = QString::number(k == 0 ? section + 1 : k <= Form3Cells::kinds ? Form3Cells::column(k) : 11);
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return QStringLiteral("Наименование\n1");
        if (section == 1)
            return QStringLiteral("Код\n2");
        return QString::fromUtf16(kindHeadings[k - 1].text) + u'\n' + number;
    }
    if (role == Qt::ToolTipRole && k > 0)
        return QString::fromUtf16(kindHeadings[k - 1].tip);
    return {};
}

void CellGridModel::refresh()
{
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace territorial
