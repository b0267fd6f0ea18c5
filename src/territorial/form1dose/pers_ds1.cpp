#include "territorial/form1dose/pers_ds1.h"

#include "kit/row_grid.h"
#include "shared/message_boxes.h"
#include "territorial/form1dose/pers_eqv.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

PersDs1::PersDs1(State& state, const QString& dbfDir, dbf::Table& person, int count, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , person_(person)
{
    setWindowTitle(QStringLiteral("Эффективные и эквивалентные дозы"));
    if (dbf::Table::exists(shared::Catalogue::tableFile(dbfDir, u"pers_ekv")))
        pers_ekv_ = catalogueOf(dbfDir).openTable(u"pers_ekv");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    layout->addWidget(new QLabel(QStringLiteral("Персонал   (") + QString::number(count) + QStringLiteral("чел. )"), this));
    layout->addWidget(new QLabel(QStringLiteral("Эффективная доза, мЗв "), this), 0, Qt::AlignRight);
    grid_ = passportGrid(person_,
                         {{QStringLiteral("name"), QStringLiteral("Персонал"), true},
                          {QStringLiteral("d_ext"), QStringLiteral("Внешнее")},
                          {QStringLiteral("d_int"), QStringLiteral("Внутреннее")},
                          {QStringLiteral("d_sum"), QStringLiteral("Всего")}},
                         state_, this);
    grid_->setObjectName(QStringLiteral("doses"));
    grid_->setEditable(state_.glyeare);
    layout->addWidget(grid_, 1);
    layout->addWidget(addButton(QStringLiteral("eqv"), QStringLiteral("Эквивалентные дозы на часть тела"), {},
                                [this] { equivalentDoses(); }));
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
    if (grid_->model()->rowCount() > 0)
        grid_->setCurrentIndex(grid_->model()->index(0, 0));
}

void PersDs1::equivalentDoses()
{
    if (!pers_ekv_.isOpen()) {
        shared::SayOk(u"В данной версии базы данных эта функция не работает.", u"",
                      u"Обратитесь к разработчикам программного обеспечения.");
        return;
    }
    const int row = grid_->currentIndex().row();
    if (row < 0 || !person_.goTo(grid_->rows().recnoAt(row)))
        return;
    const QString num = person_.text(u"num");
    if (!pers_ekv_.seek(pers_ekv_.makeKey({state_.gnyearw, state_.gccodpr, num}), dbf::SeekMode::WholeKey)) {
        if (!state_.glyeare) {
            shared::SayOk(u"Эквивалентных доз нет");
            return;
        }
        pers_ekv_.append({{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("cod"), state_.gccodpr},
                          {QStringLiteral("num"), num}});
    }
    PersEqv form(state_, pers_ekv_, person_.trimmedText(u"name").trimmed());
    runChild(form);
    // A row without any dose above 0 holds nothing; a real dose beside a negative one stays.
    if (pers_ekv_.recno() > 0 && pers_ekv_.number(u"d_ekv11") <= 0 && pers_ekv_.number(u"d_ekv12") <= 0
        && pers_ekv_.number(u"d_ekv13") <= 0)
        pers_ekv_.deleteRow();
    grid_->setCurrentIndex(grid_->model()->index(row, 0));
}

} // namespace territorial
