#pragma once

#include "kit/table_model.h"

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace dbf {
class Table;
}

namespace kit {
class RowGrid;
}

namespace territorial {

struct State;

// The heading line of the open passport (name_w1), shown disabled at the top of its sections.
QLineEdit* headingLine(const QString& name_w1, QWidget* parent);

// The body of a section of pages: the heading line on top, below it the pages
// with room on their right (for the row frame), under them the rest of the form.
struct PagedSection {
    QVBoxLayout* layout;
    QHBoxLayout* middle;
    QTabWidget* pages;
};
PagedSection pagedSection(QWidget* form, const QString& name_w1);

// A page of a section: its heading above the content.
QWidget* titledPage(const QString& heading, QWidget* content, QWidget* parent);

// A grid of the working passport's rows of a table keyed year+cod.
kit::RowGrid* passportGrid(dbf::Table& table, QList<kit::GridColumn> columns, const State& state, QWidget* parent);

// Whether a table of passport rows holds a row of the passport that meets the
// condition; a table the folder does not have (yet) holds none.
bool hasPassportRow(const QString& dbfDir, QStringView table, const State& state,
                    const std::function<bool(const dbf::Table&)>& condition = {});

// A reminder shown the first time the user clicks a page of the tabs (its tab
// or the page itself), once for the life of the tabs.
void remindOnFirstClick(QTabWidget* tabs, int page, const QString& text);

} // namespace territorial
