#include "kit/banded_header.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kit {

BandedHeader::BandedHeader(int levels, QList<Band> bands, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), levels_(qMax(1, levels)), bands_(std::move(bands))
{
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(false);
}

QString BandedHeader::captionAt(int level, int column) const
{
    for (const Band& b : bands_)
        if (b.level == level && column >= b.first && column < b.first + b.count)
            return b.caption;
    if (level >= ownLevel(column) && model())
        return model()->headerData(column, Qt::Horizontal).toString();
    return {};
}

int BandedHeader::ownLevel(int column) const
{
    int level = 0;
    for (const Band& b : bands_)
        if (column >= b.first && column < b.first + b.count)
            level = qMax(level, b.level + 1);
    return level;
}

int BandedHeader::levelHeight() const
{
    // Two lines of text: the captions are long and wrap.
    return 2 * fontMetrics().height() + 6;
}

QSize BandedHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.setHeight(levels_ * levelHeight());
    // Wrapped captions need no more width than their longest word.
    const QString caption = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    int widest = 0;
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
        widest = qMax(widest, fontMetrics().horizontalAdvance(word));
    size.setWidth(qMax(widest + 12, 36));
    return size;
}

bool BandedHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTips_.value(logicalIndexAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QHeaderView::viewportEvent(event);
}

void BandedHeader::paintCell(QPainter* painter, const QRect& cell, const QRect& clip, const QString& text,
                             bool disabled) const
{
    painter->save();
    painter->setClipRect(clip);
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = cell;
    option.text = QString();
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    if (disabled)
        painter->setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter->drawText(cell.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter->restore();
}

void BandedHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const int h = rect.height() / levels_;
    const int own = ownLevel(logicalIndex);
    // A band is drawn whole over its span; each of its sections paints its own part.
    for (const Band& b : bands_) {
        if (logicalIndex < b.first || logicalIndex >= b.first + b.count)
            continue;
        const int left = sectionViewportPosition(b.first);
        const int last = b.first + b.count - 1;
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const QRect band(left, rect.top() + b.level * h, right - left, h);
        paintCell(painter, band, QRect(rect.left(), band.top(), rect.width(), h), b.caption);
    }
    const QRect cell(rect.left(), rect.top() + own * h, rect.width(), rect.height() - own * h);
    paintCell(painter, cell, cell, model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString(),
              columnDisabled(logicalIndex));
}

} // namespace kit
