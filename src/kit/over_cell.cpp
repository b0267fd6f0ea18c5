#include "kit/over_cell.h"

#include <QEvent>
#include <QTableView>

namespace kit {

namespace {

class OverCell : public QObject {
public:
    OverCell(QTableView* grid, int row, int column, QWidget* widget)
        : QObject(widget), grid_(grid), row_(row), column_(column), widget_(widget)
    {
        widget_->setParent(grid_->parentWidget());
        // Beside the grid in the keyboard's walk, as the caption it covers is.
        QWidget::setTabOrder(grid_, widget_);
        grid_->viewport()->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every scroll, resize or change of widths repaints the viewport.
        if (event->type() == QEvent::Paint || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        const QRect cell = grid_->visualRect(grid_->model()->index(row_, column_));
        const bool inSight = cell.isValid() && grid_->viewport()->rect().contains(cell);
        if (inSight) {
            const QRect at(grid_->viewport()->mapTo(grid_->parentWidget(), cell.topLeft()), cell.size());
            if (widget_->geometry() != at)
                widget_->setGeometry(at);
            widget_->raise();
        }
        if (widget_->isHidden() == inSight && grid_->isVisible())
            widget_->setVisible(inSight);
    }

    QTableView* grid_;
    int row_;
    int column_;
    QWidget* widget_;
};

} // namespace

void placeOverCell(QTableView* grid, int row, int column, QWidget* widget)
{
    new OverCell(grid, row, column, widget);
}

} // namespace kit
