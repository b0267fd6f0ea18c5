#include "kit/first_show.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace kit {

namespace {

// Room left for the frame the window manager draws around a window.
constexpr int kFrameAllowance = 16;

int lastShownSection(const QHeaderView* header)
{
    for (int c = header->count() - 1; c >= 0; --c)
        if (!header->isSectionHidden(header->logicalIndex(c)))
            return header->logicalIndex(c);
    return -1;
}

int contentsWidth(const QTableView* grid, int column)
{
    return std::max({grid->horizontalHeader()->sectionSizeHint(column),
                     static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(column),
                     grid->horizontalHeader()->minimumSectionSize()});
}

int naturalSectionWidth(const QTableView* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
    // A stretched or self-sizing column is as wide as the grid lets it be or
    // has not been sized yet: measure its heading and cells.
    if (mode == QHeaderView::Stretch || mode == QHeaderView::ResizeToContents
        || (column == lastShownSection(header) && header->stretchLastSection()))
        return contentsWidth(grid, column);
    return header->sectionSize(column);
}

// A stretched last column never gets narrower than it was before it was
// stretched (Qt's default width, as a rule): that width becomes its contents'.
void shrinkStretchedLast(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int last = lastShownSection(header);
    if (last < 0 || !header->stretchLastSection() || header->sectionResizeMode(last) != QHeaderView::Interactive)
        return;
    // Stretching anew takes the width the column has as its least.
    header->setStretchLastSection(false);
    header->resizeSection(last, contentsWidth(grid, last));
    header->setStretchLastSection(true);
}

// A page of a stacked widget that is not the current one was never laid out:
// give it the size the current page has, as the stack will when it turns to it.
void layOutHiddenPages(QWidget* window)
{
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* page = stack->widget(i);
            if (page == stack->currentWidget())
                continue;
            page->setGeometry(stack->contentsRect());
            if (QLayout* layout = page->layout()) {
                layout->invalidate();
                layout->activate();
            }
        }
    }
}

bool shownIn(const QWidget* widget, const QWidget* window)
{
    // Visible once its page is turned to: hidden only by a stacked widget.
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->isHidden())
            continue;
        if (!qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

bool readOnlyBox(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->isReadOnly();
    return false;
}

bool changeableInput(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
        return !readOnlyBox(widget);
    if (qobject_cast<const QComboBox*>(widget))
        return true;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isCheckable();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return view->editTriggers() != QAbstractItemView::NoEditTriggers;
    return false;
}

// The box an inner line edit belongs to (of a combo or spin box) stands for it.
QWidget* owningInput(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    if (parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
        return parent;
    return widget;
}

// As Qt chooses the widget that Tab reaches: it takes the keyboard, is
// enabled, shown in the window and no proxy's.
bool takesTabFocus(const QWidget* widget, const QWidget* window)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isEnabled()
           && widget->isVisibleTo(window) && !widget->isWindow();
}

QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (takesTabFocus(w, window))
            chain << w;
    return chain;
}

} // namespace

int wholeColumnsWidth(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    int width = 2 * grid->frameWidth();
    if (!grid->verticalHeader()->isHidden())
        width += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += naturalSectionWidth(grid, c);
    const int rowsHeight = grid->verticalHeader()->length();
    const int shownHeight = grid->height() - 2 * grid->frameWidth()
                            - (grid->horizontalHeader()->isHidden() ? 0 : header->sizeHint().height());
    if (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        || (grid->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rowsHeight > shownHeight))
        width += grid->verticalScrollBar()->sizeHint().width();
    return width;
}

void fitGridsToColumns(QWidget* window)
{
    const QList<QTableView*> grids = window->findChildren<QTableView*>();
    if (grids.isEmpty())
        return;
    layOutHiddenPages(window);
    int wanting = 0;
    for (QTableView* grid : grids) {
        if (!shownIn(grid, window))
            continue;
        shrinkStretchedLast(grid);
        wanting = std::max(wanting, wholeColumnsWidth(grid) - grid->width());
    }
    if (wanting <= 0)
        return;
    const QScreen* screen = window->screen();
    const int widest = screen ? screen->availableGeometry().width() - kFrameAllowance : window->width() + wanting;
    const int width = std::min(window->width() + wanting, widest);
    if (width > window->width())
        window->resize(width, window->height());
}

void focusFirstInput(QWidget* window)
{
    const QList<QWidget*> chain = tabChain(window);
    QWidget* focused = window->focusWidget();
    if (!focused && !chain.isEmpty())
        focused = chain.first();
    if (!focused || !readOnlyBox(focused))
        return;
    const auto first = [&](auto&& wanted) -> QWidget* {
        for (QWidget* w : chain)
            if (wanted(owningInput(w)))
                return owningInput(w);
        return nullptr;
    };
    QWidget* next = first([](const QWidget* w) { return changeableInput(w); });
    if (!next)
        next = first([](const QWidget* w) { return !readOnlyBox(w); });
    if (next)
        next->setFocus(Qt::TabFocusReason);
}

} // namespace kit
