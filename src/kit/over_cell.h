#pragma once

class QTableView;
class QWidget;

namespace kit {

// Keeps `widget` (a button standing for a cell's caption, say) over the cell at
// row and column of the grid, following scrolling and column widths, and hidden
// while the cell is out of sight. The widget becomes a child of the grid's
// parent, not of its viewport: a grid's accessible tree holds only its cells,
// so a widget set into a cell (setIndexWidget) is never read out or reached.
void placeOverCell(QTableView* grid, int row, int column, QWidget* widget);

} // namespace kit
