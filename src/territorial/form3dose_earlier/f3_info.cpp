#include "territorial/form3dose_earlier/f3_info.h"

#include "kit/run_modal.h"
#include "territorial/form3dose_earlier/calc00.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

MeanAnnualDoses F3InfoForm::of(F3OldTables& tables)
{
    const bool people = tables.seekPeople();
    const double human = people ? tables.people.number(u"human") : 0;
    const double patients = people ? tables.people.number(u"patient1") + tables.people.number(u"patient2") : 0;
    const bool hasC = tables.seekRow(QStringLiteral("10"));
    const double c = hasC ? calc00(tables.wrk1, false, {}).sfcd(8, 7) : 0;
    const bool hasM = tables.seekRow(QStringLiteral("2"));
    const double m = hasM ? calc00(tables.wrk1, false, {}).sfcd(8, 7) : 0;
    tables.seekPeople();
    return MeanAnnualDoses::of(human, patients, hasC, c, hasM, m);
}

F3InfoForm::F3InfoForm(F3OldTables& tables, const State& state, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , doses_(of(tables))
{
    setWindowTitle(QStringLiteral("Средняя индивидуальная годовая эффективная доза (мЗв)"));
    auto* layout = new QVBoxLayout(this);
    QLineEdit* heading = headingLine(state.name_w1, this);
    heading->setEnabled(false);
    layout->addWidget(heading);
    layout->addLayout(MeanAnnualDoses::grid(this, boxes_));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addExitButton(QStringLiteral("В      ы      х      о      д")));
    layout->addLayout(buttons);
    doses_.show(boxes_);
}

void f3_info(F3OldTables& tables, const State& state)
{
    F3InfoForm form(tables, state);
    kit::runModal(form);
}

} // namespace territorial
