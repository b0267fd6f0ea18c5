#include "territorial/passport/edt_p5o.h"

#include "kit/row_frame.h"
#include "kit/row_grid.h"
#include "kit/run_modal.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

EdtP5oForm::EdtP5oForm(State& state, const QString& dbfDir, QWidget* parent) : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("4.  Радиационные происшествия,  аварии"));
    accident_ = catalogueOf(dbfDir).openTable(u"accident");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    auto* middle = new QHBoxLayout;
    layout->addLayout(middle, 1);
    grid_ = passportGrid(accident_,
                         {{QStringLiteral("date"), QStringLiteral("Дата")},
                          {QStringLiteral("extract"),
                           QStringLiteral("Краткое описание с указанием наличия радиоактивного загрязнения")}},
                         state, this);
    grid_->setObjectName(QStringLiteral("accident"));
    middle->addWidget(grid_, 1);
    frame_ = new kit::RowFrame(*this, this);
    frame_->setGrid(grid_);
    middle->addWidget(frame_);
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);

    if (!state.glyeare) {
        grid_->setEditable(false);
        frame_->setEditable(false);
    } else {
        grid_->focusFirstColumn();
    }
}

void edt_p5o(State& state, const QString& dbfDir)
{
    EdtP5oForm form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
