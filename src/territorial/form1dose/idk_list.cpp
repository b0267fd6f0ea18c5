#include "territorial/form1dose/idk_list.h"

#include "kit/form_helpers.h"
#include "kit/run_modal.h"
#include "kit/status_bar_off.h"
#include "kit/table_model.h"
#include "shared/period_row.h"
#include "territorial/form1dose/idk_periods.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

IdkList::IdkList(State& state, const QString& dbfDir, const QString& kind, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
{
    const bool external = kind == u"1";
    setWindowTitle(QStringLiteral("Персонал"));
    const Periodicity codes = readPeriodicity(dbfDir, state_);
    periods_ = periodCount(external ? codes.p_idk_ext : codes.p_idk_int);
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    person_ = catalogue.openTable(u"person");
    const QString flag = external ? QStringLiteral("idk_ext") : QStringLiteral("idk_int");
    person_.setFilter([flag](const dbf::Table& row) { return row.logical(flag); });
    doses_ = catalogue.openTable(flag);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    layout->addWidget(new QLabel(external ? QStringLiteral("Внешнее облучение") : QStringLiteral("Внутреннее облучение"), this));
    model_ = new kit::TableModel(person_, {{QStringLiteral("name"), QStringLiteral("Персонал"), true}},
                                 {state_.gnyearw, state_.gccodpr}, this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("staff"));
    view_->setModel(model_);
    view_->horizontalHeader()->setStretchLastSection(true);
    kit::nameInput(view_, QStringLiteral("Персонал"));
    model_->follow(view_->selectionModel());
    layout->addWidget(view_, 1);
    QPushButton* doses = addButton(QStringLiteral("doses"), QStringLiteral("Доза по ИДК"), QStringLiteral("Информация по ИДК"),
                                   [this] { openDoses(); });
    doses->setEnabled(model_->rowCount() > 0);
    layout->addWidget(doses);
    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    layout->addWidget(exit, 0, Qt::AlignRight);
    if (model_->rowCount() > 0)
        view_->setCurrentIndex(model_->index(0, 0));
}

void IdkList::openDoses()
{
    const int row = qMax(0, view_->currentIndex().row());
    person_.goTo(model_->recnoAt(row));
    const QString num = person_.text(u"num");
    const QString name = person_.trimmedText(u"name").trimmed();
    // The row is made on first sight, on an archived passport too.
    shared::seekPersonDoses(doses_, state_.gnyearw, state_.gccodpr, num);
    IdkPeriods form(state_, doses_, name, periods_);
    runChild(form);
    view_->setCurrentIndex(model_->index(row, 0));
    view_->setFocus();
}

void IDK(State& state, const QString& dbfDir, const QString& kind, QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    IdkList form(state, dbfDir, kind);
    kit::runModal(form);
}

} // namespace territorial
