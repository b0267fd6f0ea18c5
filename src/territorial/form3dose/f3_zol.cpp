#include "territorial/form3dose/f3_zol.h"

#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/form_helpers.h"
#include "kit/run_modal.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

const char16_t* const kindCaptions[] = {u"Флюорографические",       u"Рентгенографические", u"Рентгеноскопические",
                                        u"Компьютерная томография", u"Радионуклидные",      u"Прочие",
                                        u"Итого:"};
const char16_t* const headings[] = {u"Виды медицинских     исследований", u"Количество    процедур,      единиц",
                                    u"Коллективная         доза,              чел.-Зв/год",
                                    u"    Средняя эффективная   доза,  мЗв за 1     процедуру"};

} // namespace

F3ZolForm::F3ZolForm(const dbf::Table& metDosf, const State& state, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
{
    setWindowTitle(QStringLiteral("Дозы облучения граждан за счет медицинских исследований"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state.name_w1, this));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int column = 0; column < 4; ++column) {
        auto* head = new QLabel(QString::fromUtf16(headings[column]), this);
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, column);
    }
    double procedures = 0;
    double doses = 0;
    for (int row = 1; row <= kinds + 1; ++row) {
        double values[3];
        if (row <= kinds) {
            const QString k = QString::number(row);
            values[0] = metDosf.number(QStringLiteral("fpr_") + k);
            values[1] = metDosf.number(QStringLiteral("fkd_") + k);
            values[2] = metDosf.number(QStringLiteral("fsd_") + k);
            procedures += values[0];
            doses += values[1];
        } else {
            values[0] = procedures;
            values[1] = metDosf.number(u"sum_dos");
            values[2] = procedures > 0 ? dbf::roundedNumber(1000 * doses / procedures, 2) : 0;
        }
        const QString caption = QString::fromUtf16(kindCaptions[row - 1]);
        grid->addWidget(new QLabel(caption, this), row, 0);
        for (int column = 1; column <= 3; ++column) {
            const double value = values[column - 1];
            auto* box = new QLineEdit(value == 0 ? QString() : dbf::numberText(value, column == 1 ? 0 : (column == 2 ? 6 : 2)), this);
            box->setObjectName(QStringLiteral("box%1_%2").arg(row).arg(column));
            box->setAlignment(Qt::AlignRight);
            box->setEnabled(false);
            kit::nameInput(box, caption);
            kit::sizeForField(box, 14);
            boxes_[row - 1][column - 1] = box;
            grid->addWidget(box, row, column);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
    layout->addLayout(buttons);
}

void f3_zol(const dbf::Table& metDosf, const State& state)
{
    F3ZolForm form(metDosf, state);
    kit::runModal(form);
}

} // namespace territorial
