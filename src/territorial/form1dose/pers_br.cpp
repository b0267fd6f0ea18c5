#include "territorial/form1dose/pers_br.h"

#include "dbf/key_range.h"
#include "kit/form_helpers.h"
#include "kit/print_job.h"
#include "kit/report_library.h"
#include "kit/run_modal.h"
#include "kit/status_bar_off.h"
#include "kit/table_model.h"
#include "shared/code_checks.h"
#include "shared/error_list.h"
#include "shared/message_boxes.h"
#include "shared/person_grid.h"
#include "shared/staff_rules.h"
#include "territorial/form1dose/pers_ed.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

PersBr::PersBr(State& state, const QString& dbfDir, StaffLayout layout, kit::ReportLibrary* reports, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , dbfDir_(dbfDir)
    , layout_(layout)
    , reports_(reports)
{
    const bool current = layout_ == StaffLayout::Current;
    setWindowTitle(QStringLiteral("Список персонала"));
    const shared::Catalogue catalogue = catalogueOf(dbfDir);
    {
        dbf::Table common = catalogue.openTable(u"common");
        if (common.seek(state_.gcstrf)) {
            n_gr_ext_ = int(common.number(u"num_ext"));
            n_gr_int_ = int(common.number(u"num_int"));
        }
    }
    if (current) {
        pdv_ = catalogue.openTable(u"dbf_pdv");
        pers_1_ = catalogue.openTable(u"pers_1");
    }
    person_ = catalogue.openTable(u"person");

    auto* layout0 = new QVBoxLayout(this);
    layout0->addWidget(headingLine(state_.name_w1, this));
    grid_ = new shared::PersonGrid(person_, {state_.gnyearw, state_.gccodpr}, QStringLiteral("         Персонал"),
                                   state_.glyeare, this);
    layout0->addWidget(grid_->view(), 1);

    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("Запись: "), this));
    counter->addWidget(kit::labelFor(QStringLiteral("Всего"), grid_->count(), this));
    counter->addWidget(grid_->count());
    counter->addStretch();
    layout0->addLayout(counter);

    auto* buttons = new QHBoxLayout;
    layout0->addLayout(buttons);
    add_ = addButton(QStringLiteral("add"), QStringLiteral("Добавить"), QStringLiteral("Добавить запись"), [this] { add(); });
    delete_ = addButton(QStringLiteral("delete"), QStringLiteral("Удалить"), QStringLiteral("Удалить запись"),
                        [this] { remove(); });
    edit_ = addButton(QStringLiteral("edit"), state_.glyeare ? QStringLiteral("Редакция") : QStringLiteral("Просмотр"),
                      QStringLiteral("Редактировать запись"), [this] { edit(); });
    QPushButton* check = addButton(QStringLiteral("check"),
                                   current ? QStringLiteral("Проверка № ГПС") : QStringLiteral("Проверка  № ГПС"), {},
                                   [this] { checkInsuranceNumbers(); });
    QPushButton* exit = addExitButton(current ? QStringLiteral("В ы х о д") : QStringLiteral("Выход"));
    if (current)
        exit->setToolTip(QStringLiteral("Закрытие формы"));
    for (QPushButton* b : {add_, delete_, edit_, check, exit})
        buttons->addWidget(b);
    if (!state_.glyeare) {
        add_->setEnabled(false);
        delete_->setEnabled(false);
    }
    grid_->setPersonButtons(state_.glyeare ? delete_ : nullptr, edit_);
    grid_->standOnRow(0);
}

QTableView* PersBr::grid() const
{
    return grid_->view();
}

void PersBr::add()
{
    const QString num = shared::nextPersonNumber(person_, state_.gnyearw, state_.gccodpr);
    if (num.isEmpty()) {
        shared::SayOk(u"Номера персонала исчерпаны: номер 99999 занят!");
        return;
    }
    const QVariantMap key = {{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("cod"), state_.gccodpr},
                             {QStringLiteral("num"), num}};
    QVariantMap row = key;
    row.insert(QStringLiteral("sex"), QStringLiteral("1"));
    row.insert(QStringLiteral("status"), QStringLiteral("1"));
    row.insert(QStringLiteral("vid_ii"), QStringLiteral("1"));
    row.insert(QStringLiteral("group"), QStringLiteral("1"));
    person_.append(row);
    if (layout_ == StaffLayout::Current)
        pers_1_.append(key);
    openEditor();
    grid_->reload();
    grid_->standOnRow(0);
    grid_->view()->setFocus();
}

void PersBr::remove()
{
    if (shared::SayYN(u"Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")) {
        const int row = grid_->currentRow();
        const QString year = person_.text(u"year"), cod = person_.text(u"cod"), num = person_.text(u"num");
        person_.deleteRow();
        deleteStaffRows(dbfDir_, year, cod, num, layout_ == StaffLayout::Current ? &pers_1_ : nullptr);
        grid_->reload();
        grid_->standOnRow(row);
    }
    grid_->view()->setFocus();
}

void PersBr::edit()
{
    const int row = grid_->currentRow();
    if (layout_ == StaffLayout::Current) {
        const QStringList key = {person_.text(u"year"), person_.text(u"cod"), person_.text(u"num")};
        if (!pers_1_.seek(pers_1_.makeKey(key), dbf::SeekMode::WholeKey))
            pers_1_.append({{QStringLiteral("year"), key[0]}, {QStringLiteral("cod"), key[1]}, {QStringLiteral("num"), key[2]}});
    }
    openEditor();
    grid_->reload();
    grid_->standOnRow(row);
}

void PersBr::openEditor()
{
    PersEd editor(state_, {person_, pers_1_.isOpen() ? &pers_1_ : nullptr, pdv_.isOpen() ? &pdv_ : nullptr, dbfDir_},
                  layout_, n_gr_ext_, n_gr_int_);
    runChild(editor);
}

void PersBr::checkInsuranceNumbers()
{
    const qint64 recno = person_.recno();
    // The staff check starts both of its lists empty.
    shared::ErrorList(dbfDir_, QStringLiteral("comm_err")).close();
    shared::ErrorList pers_err(dbfDir_, QStringLiteral("pers_err"));
    for (qint64 r : dbf::KeyRange::ofParts(person_, {state_.gnyearw, state_.gccodpr}).recnos()) {
        person_.goTo(r);
        const QString number = person_.trimmedText(u"num_ins").trimmed();
        if (!shared::T_GPS(number))
            pers_err.add({{QStringLiteral("num_ins"), number}, {QStringLiteral("name"), person_.trimmedText(u"name").trimmed()},
                {QStringLiteral("cod"), QString()}, {QStringLiteral("year"), state_.gnyearw},
                {QStringLiteral("s_name"), state_.sh_name}});
    }
    const int found = pers_err.count();
    pers_err.close();
    if (found > 0) {
        if (shared::SayYN(u"Информация протестирована!", u"", u"Показать ОШИБКИ?") && reports_)
            reports_->RunRep(kit::PrintJob::templatePath(QStringLiteral("pers_err")), 1);
    } else {
        shared::SayOk(u"Информация протестирована!", u"", u"ОШИБОК НЕТ");
    }
    person_.goTo(recno);
    grid_->rows()->reload();
    grid_->rows()->showCurrent();
}

bool PersBr::canLeave()
{
    // On an archived passport names cannot be filled in, so none keeps the list open.
    return !state_.glyeare || grid_->namesFilled();
}

void Pers_Br(State& state, const QString& dbfDir, StaffLayout layout, kit::ReportLibrary* reports,
             QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    PersBr form(state, dbfDir, layout, reports);
    kit::runModal(form);
}

} // namespace territorial
