#pragma once

class QTableView;
class QWidget;

namespace kit {

// What every form does as it is first shown (Form calls both).

// Widens the window until every grid in it shows its columns whole, grids on
// pages not shown included, but never beyond the screen it opens on. A window
// is never made narrower.
void fitGridsToColumns(QWidget* window);

// The width a grid needs to show its columns whole beside its frame, row
// header and the scroll bar its rows call for.
int wholeColumnsWidth(const QTableView* grid);

// The first focus goes to the first input the user can change, not to a
// read-only box: when the widget that would take it is one, the focus moves on
// to the first changeable input, or else to the first widget that is no
// read-only box. A focus the form chose on anything else stays.
void focusFirstInput(QWidget* window);

} // namespace kit
