#include "territorial/form1dose/group_grid.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/row_grid.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

GroupGrid::GroupGrid(State& state, dbf::Table& groups, int periods, const QString& title2, int count,
                     QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Эффективная доза облучения"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    layout->addWidget(new QLabel(title2, this));
    layout->addWidget(new QLabel(groupDoseHeading(periods), this), 0, Qt::AlignRight);
    // Zeros show as numbers here: a group's dose is always entered.
    auto asNumber = [](const QVariant& value) -> QVariant { return dbf::numberText(value.toDouble(), 3); };
    QList<kit::GridColumn> columns = {{QStringLiteral("num"), QStringLiteral("Группа"), true}};
    const QStringList captions = periodCaptions(periods, false);
    for (int i = 0; i < periods; ++i)
        columns.append({QStringLiteral("dose%1").arg(i + 1), captions.at(i), false, asNumber});
    grid_ = passportGrid(groups, columns, state, this);
    grid_->setObjectName(QStringLiteral("groups"));
    grid_->setEditable(state.glyeare);
    for (int row = 0; row < grid_->rows().rowCount(); ++row)
        if (groups.goTo(grid_->rows().recnoAt(row)) && groups.number(u"num") > count)
            grid_->setRowHidden(row, true);
    if (grid_->rows().rowCount() > 0)
        groups.goTo(grid_->rows().recnoAt(0));
    layout->addWidget(grid_, 1);
    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    layout->addWidget(exit, 0, Qt::AlignRight);
}

} // namespace territorial
