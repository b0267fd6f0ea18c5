#include "territorial/form1dose/pers_str.h"

#include "dbf/key_range.h"
#include "kit/form_helpers.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form1dose/group_grid.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace territorial {

PersStr::PersStr(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , dbfDir_(dbfDir)
{
    setWindowTitle(QStringLiteral("Структура дозиметрического контроля с расчетом доз"));
    common_ = catalogueOf(dbfDir).openTable(u"common");
    common_.seek(state_.gcstrf, dbf::SeekMode::WholeKey);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    auto* counts = new QFormLayout;
    layout->addLayout(counts);
    counts->addRow(new QLabel(QStringLiteral("Облучение"), this), new QLabel(QStringLiteral("Число расчетных групп"), this));
    auto spinner = [this, counts](const QString& field, const QString& caption) {
        QSpinBox* spin = kit::makeSpinner(1, 99, this);
        spin->setObjectName(field);
        const int stored = int(common_.number(field));
        spin->setValue(stored > 0 ? stored : 1);
        spin->setEnabled(state_.glyeare);
        kit::addLabelledRow(counts, caption, spin);
        return spin;
    };
    numExt_ = spinner(QStringLiteral("num_ext"), QStringLiteral("Внешнее"));
    numInt_ = spinner(QStringLiteral("num_int"), QStringLiteral("Внутреннее"));

    layout->addWidget(new QLabel(QStringLiteral("Средне-групповая доза за  ПЕРИОД  по группам"), this));
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("gr_ext"), QStringLiteral("Внешнее"), {}, [this] { openGroups(true); }));
    buttons->addWidget(addButton(QStringLiteral("gr_int"), QStringLiteral("Внутреннее"), {}, [this] { openGroups(false); }));
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

void PersStr::openGroups(bool external)
{
    const int stored = int(common_.number(external ? u"num_ext" : u"num_int"));
    // An archived passport works on the stored count.
    const int count = state_.glyeare ? (external ? numExt_ : numInt_)->value() : (stored == 0 ? 1 : stored);
    if (count <= 0) {
        shared::SayOk(external ? u"Не введено количество расчетных групп по внешнему облучению"
                               : u"Не введено количество расчетных групп по внутреннему облучению");
        return;
    }
    const Periodicity codes = readPeriodicity(dbfDir_, state_);
    dbf::Table groups = catalogueOf(dbfDir_).openTable(external ? u"gr_ext" : u"gr_int");
    const qint64 n = dbf::KeyRange::ofParts(groups, {state_.gnyearw, state_.gccodpr}).forEach([&](dbf::Table& row) {
        // The groups above the count go with their doses, except on an archived passport.
        if (state_.glyeare && row.number(u"num") > count)
            row.deleteRow();
    });
    for (qint64 num = n + 1; num <= count; ++num)
        groups.append({{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("cod"), state_.gccodpr},
                       {QStringLiteral("num"), double(num)}});
    GroupGrid grid(state_, groups, periodCount(external ? codes.p_gr_ext : codes.p_gr_int),
                   external ? QStringLiteral("Внешнее облучение") : QStringLiteral("Внутреннее облучение"), count);
    runChild(grid);
}

void PersStr::onLeave()
{
    if (!state_.glyeare || common_.recno() <= 0)
        return;
    common_.setValue(u"num_ext", numExt_->value());
    common_.setValue(u"num_int", numInt_->value());
}

void Pers_Str(State& state, const QString& dbfDir)
{
    PersStr form(state, dbfDir);
    kit::runModal(form);
}

} // namespace territorial
