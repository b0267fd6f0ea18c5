#include "organisation/prs_br.h"

#include "organisation/catalogue.h"
#include "organisation/form_parts.h"
#include "organisation/person_kind.h"
#include "organisation/prs_edt.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/person_grid.h"
#include "shared/staff_rules.h"

#include "kit/form_helpers.h"
#include "kit/run_modal.h"
#include "kit/table_model.h"

#include "dbf/key_range.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace organisation {

PrsBr::PrsBr(const State& state, const QString& dbfDir, const PersonKind& kind, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , kind_(kind)
{
    setObjectName(kind_.professions ? QStringLiteral("prs_br1") : QStringLiteral("prs_br2"));
    setWindowTitle(kind_.listCaption);
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    if (kind_.professions)
        pers_1_ = catalogue.openTable(u"pers_1");
    person_ = catalogue.openTable(kind_.table);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    if (!kind_.listTitle.isEmpty())
        layout->addWidget(new QLabel(kind_.listTitle, this), 0, Qt::AlignCenter);
    const bool typed = state_.glyeare || kind_.gridTypedWhenArchived;
    grid_ = new shared::PersonGrid(person_, {state_.gnyearw, state_.gccodpr}, kind_.gridHeader, typed, this);
    layout->addWidget(grid_->view(), 1);

    auto* counter = new QHBoxLayout;
    kit::sizeForField(grid_->count(), 6);
    counter->addWidget(kit::labelFor(QStringLiteral("Всего"), grid_->count(), this));
    counter->addWidget(grid_->count());
    counter->addStretch();
    layout->addLayout(counter);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    add_ = addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QStringLiteral("Добавить запись"), [this] { add(); });
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QStringLiteral("Удалить запись"),
                        [this] { remove(); });
    edit_ = addButton(QStringLiteral("edit"), QStringLiteral("В ы б о р"), QStringLiteral("Редактировать запись"),
                      [this] { edit(); });
    QPushButton* exit = addExitButton(kind_.listExit);
    if (!kind_.listExitTip.isEmpty())
        exit->setToolTip(kind_.listExitTip);
    if (!kind_.recordLabel.isEmpty())
        buttons->addWidget(new QLabel(kind_.recordLabel, this));
    for (QPushButton* b : {add_, delete_, edit_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(exit);
    if (!state_.glyeare) {
        add_->setEnabled(false);
        delete_->setEnabled(false);
    }
    grid_->setPersonButtons(state_.glyeare ? delete_ : nullptr, edit_);
    grid_->standOnRow(0);
    resize(520, 480);
}

QTableView* PrsBr::grid() const
{
    return grid_->view();
}

void PrsBr::add()
{
    const QString num = shared::nextPersonNumber(person_, state_.gnyearw, state_.gccodpr);
    if (num.isEmpty()) {
        shared::SayOk(kind_.numbersTaken);
        return;
    }
    const QVariantMap key = {{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("cod"), state_.gccodpr},
                             {QStringLiteral("num"), num}};
    QVariantMap row = kind_.newRow;
    row.insert(key);
    person_.append(row);
    if (kind_.professions)
        pers_1_.append(key);
    gm31 = true;
    openEditor();
    gm31 = false;
    grid_->reload();
    grid_->standOnRow(0);
    grid_->view()->setFocus();
}

void PrsBr::remove()
{
    if (shared::SayYN(u"Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")) {
        const int row = grid_->currentRow();
        const QStringList key = {person_.text(u"year"), person_.text(u"cod"), person_.text(u"num")};
        person_.deleteRow();
        // The period doses stay with the number: nothing here reads them back.
        if (kind_.professions)
            dbf::KeyRange::ofParts(pers_1_, key).forEach([](dbf::Table& r) { r.deleteRow(); });
        grid_->reload();
        grid_->standOnRow(row);
    }
    grid_->view()->setFocus();
}

void PrsBr::edit()
{
    const qint64 recno = person_.recno();
    const int row = grid_->currentRow();
    if (kind_.professions) {
        const QStringList key = {person_.text(u"year"), person_.text(u"cod"), person_.text(u"num")};
        if (!pers_1_.seek(pers_1_.makeKey(key), dbf::SeekMode::WholeKey))
            pers_1_.append({{QStringLiteral("year"), key[0]}, {QStringLiteral("cod"), key[1]}, {QStringLiteral("num"), key[2]}});
    }
    openEditor();
    grid_->reload();
    const int now = grid_->rows()->rowOf(recno);
    grid_->standOnRow(now >= 0 ? now : row);
}

void PrsBr::openEditor()
{
    PrsEdt editor(state_, person_, kind_.professions ? &pers_1_ : nullptr, kind_);
    runChild(editor);
}

bool PrsBr::canLeave()
{
    // Where the grid takes no names, an empty one could never be filled in.
    return (!state_.glyeare && !kind_.gridTypedWhenArchived) || grid_->namesFilled();
}

void prs_br1(const State& state, const QString& dbfDir)
{
    PrsBr form(state, dbfDir, staffKind());
    kit::runModal(form);
}

void prs_br2(const State& state, const QString& dbfDir)
{
    PrsBr form(state, dbfDir, citizenKind());
    kit::runModal(form);
}

} // namespace organisation
