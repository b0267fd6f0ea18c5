/*
 * Shows the organisations of one year and type and starts the work on them. Br_PspTO opens the
 * register, sets the first view and runs the form, whose commands act on the record the register
 * table stands on or on the whole view. They share State and OrgRegister with the routines they
 * call, which may move the cursor or change the working passport, so commands that keep the form
 * open put the grid focus back at the end. The register's view and num_recf have to be up to date
 * before refresh() runs, because it reads both.
 */
#include "territorial/shell/register/br_psp_to.h"

#include "kit/admin_password.h"
#include "kit/form_helpers.h"
#include "kit/record_grid.h"
#include "kit/guard.h"
#include "kit/keep_values.h"
#include "kit/stored_text.h"
#include "kit/program_folder.h"
#include "kit/status_bar_off.h"
#include "kit/table_model.h"
#include "shared/message_boxes.h"
#include "territorial/shell/register/archive_flag.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/program.h"
#include "territorial/shell/register/del_psp_o.h"
#include "territorial/shell/register/detail_o.h"
#include "territorial/shell/register/org_list_print.h"
#include "territorial/shell/register/org_register.h"
#include "shared/passport_code.h"
#include "territorial/shell/register/register_year_archives.h"
#include "kit/run_modal.h"
#include "territorial/shell/register/type_choice.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace territorial {

void Br_PspTO(State& state, const kit::ProgramFolder& folder, const RegisterHooks& hooks)
{
    const kit::StatusBarOff statusOff(hooks.statusBar);
    OrgRegister reg(folder.dbf());
    if (reg.isEmpty()) {
        shared::SayOk(u"Список организаций пуст!");
        return;
    }
    // Taken before the first assignment below, so that the caller's values are the ones put back.
    // g_typ, num_recf and gccodpr_old are not in the list and keep what the register leaves in
    // them.
    const kit::KeepValues saved(state.gnyearw, state.glyeare, state.gccodpr, state.gcstrf);
    // Keeps the installation's code within reach while choose() puts an organisation's code into
    // gccodpr; copyToYear makes its new codes from it.
    state.gccodpr_old = state.gccodpr;
    const QStringList years = reg.years();
    // last() needs a non-empty list, which is why the empty register is turned away first.
    state.gnyearw = years.last();
    state.g_typ = typeAll();
    reg.setView(state.gnyearw, state.g_typ);
    state.num_recf = int(reg.count());

    BrPspToForm form(state, reg, folder, hooks, years);
    if (form.start())
        kit::runModal(form);
}

void Br_PspTO(Program& program)
{
    Br_PspTO(program.state(), program.folder(), registerHooks(program));
}

// Builds the form over a register whose view is already set. The boxes receive their values from
// the state before their signals are connected at the end, so filling them does not run
// viewChanged() on a half-built form.
BrPspToForm::BrPspToForm(State& state, OrgRegister& reg, const kit::ProgramFolder& folder,
                         const RegisterHooks& hooks, const QStringList& years, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , reg_(reg)
    , folder_(folder)
    , hooks_(hooks)
{
    setWindowTitle(QStringLiteral("Список предприятий (организаций)"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);

    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("year"));
    year_->addItems(years);
    year_->setCurrentText(state_.gnyearw);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("type"));
    type_->addItems(typeChoices());
    type_->setCurrentText(state_.g_typ);
    territory_ = new QLineEdit(state_.name_ter, this);
    territory_->setObjectName(QStringLiteral("name_ter"));
    territory_->setReadOnly(true);
    kit::nameInput(territory_, QStringLiteral("Субъект РФ"));
    top->addWidget(kit::labelFor(QStringLiteral("Год"), year_, this), 0, 0);
    top->addWidget(year_, 0, 1);
    top->addWidget(kit::labelFor(QStringLiteral("Тип"), type_, this), 0, 2);
    top->addWidget(type_, 0, 3);
    top->addWidget(territory_, 0, 4);

    rows_ = new kit::TableModel(reg_.table(),
                                {{QStringLiteral("cod"), QStringLiteral("Код"), true, kit::storedText},
                                 {QStringLiteral("s_name"), QStringLiteral("Краткое наименование"), true, kit::storedText},
                                 {QStringLiteral("arch"), QStringLiteral("Архив"), true, kit::TableModel::yesNo}},
                                {reg_.year()}, this);
    grid_ = kit::recordGrid(rows_, 1, this);
    layout->addWidget(grid_);

    count_ = kit::addCountRow(layout, QStringLiteral("Количество организаций"), this);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const struct {
        const char* name;
        QString caption;
        QString tip;
        std::function<void()> action;
    } commands[] = {
        {"choose", QStringLiteral("В  ы  б  о  р"), QStringLiteral("Просмотр/редактирование информации об организации"),
         [this] { choose(); }},
        {"details", QStringLiteral("Детали"), QStringLiteral("Полное наименование и тип"), [this] { details(); }},
        {"archive", QStringLiteral("В архив"),
         QStringLiteral("Перевод информации об организации в архив без права редактирования"), [this] { archive(); }},
        {"print1", QStringLiteral("Вывод 1"), QStringLiteral("Вывод в файл списка организаций по АЛФАВИТУ"),
         [this] { printList(false); }},
        {"print2", QStringLiteral("Вывод 2"), QStringLiteral("Вывод в файл списка организаций ДАТЕ ввода"),
         [this] { printList(true); }},
        {"transfer", QStringLiteral("Передача"), QStringLiteral("Передача списка паспортов организаций"),
         [this] { transfer(); }},
        {"deletion", QStringLiteral("Удаление"), QStringLiteral("Удаление списка паспортов организаций"),
         [this] { deleteYear(); }},
        {"check", QStringLiteral("Проверка"), QStringLiteral("Проверка кодов ОКПО, №№ ГПС и кодов профессий"),
         [this] { check(); }},
        {"exit", kit::withExitMnemonic(QStringLiteral("В ы х о д")), QString(),
         [this] {
             l_exit_ = true;
             leave();
         }},
    };
    for (const auto& c : commands)
        buttons->addWidget(addButton(QString::fromLatin1(c.name), c.caption, c.tip, c.action));

    connect(year_, &QComboBox::currentTextChanged, this, [this] { kit::runGuarded([this] { viewChanged(); }); });
    connect(type_, &QComboBox::currentTextChanged, this, [this] { kit::runGuarded([this] { viewChanged(); }); });
}

// str_newo, when set, names the organisation to stand on; otherwise the cursor stays where setView
// left it. An empty view returns false before the grid is touched.
bool BrPspToForm::start()
{
    state_.gnfin = 0;
    if (reg_.count() == 0)
        return false;
    if (!state_.str_newo.isEmpty())
        reg_.seekName(state_.str_newo);
    refresh(reg_.table().recno());
    return true;
}

int BrPspToForm::currentRow() const
{
    return grid_->currentIndex().row();
}

bool BrPspToForm::isEmpty() const
{
    return rows_->rowCount() == 0;
}

// The order matters: setView needs the new year and type, the count needs the new view, and
// refresh() shows both. The focus goes to the first row, since the old record may not be in the
// new view.
void BrPspToForm::viewChanged()
{
    state_.gnyearw = year_->currentText();
    state_.g_typ = type_->currentText();
    reg_.setView(state_.gnyearw, state_.g_typ);
    state_.num_recf = int(reg_.count());
    refresh();
}

// Reloads the grid for the register's year and focuses the row of keepRecno. With 0, or when rowOf
// gives a negative row because the record is not in the view, the focus falls on row 0.
void BrPspToForm::refresh(qint64 keepRecno)
{
    rows_->setKeyRange({reg_.year()});
    count_->setText(QString::number(state_.num_recf));
    focusName(keepRecno > 0 ? std::max(rows_->rowOf(keepRecno), 0) : 0);
}

void BrPspToForm::focusName(int row)
{
    kit::focusGridRow(grid_, rows_, reg_.table(), row, 1);
}

// Makes the current row the working passport, opens the hub on it and then finds the row again or
// leaves. With year 2007 and code 05bY1, gcstrf becomes 200705bY1, the key that details() also
// uses to seek in common.
void BrPspToForm::choose()
{
    if (isEmpty())
        return;
    const QString remembered = state_.gccodpr;
    const QString cod = reg_.code();
    state_.sh_name = reg_.shortName().trimmed() + u' ';
    state_.gccodpr = cod;
    state_.gcstrf = state_.gnyearw + cod;
    state_.gctype = shared::passportTypeLetter(cod);
    state_.glarch = reg_.archived();
    // An archived passport is opened with glyeare false, the value the archive viewer sets too.
    state_.glyeare = !state_.glarch;
    state_.name_w1 = state_.sh_name + QStringLiteral("    ") + state_.gnyearw + QStringLiteral(" год.");
    // 2005 gives false and 2006 true; text that is not a number converts to 0 and gives false.
    state_.new_f = state_.gnyearw.toInt() >= 2006;

    // Cleared first, so that the test after the hub depends on what happened while it was open.
    l_exit_ = false;
    const bool stays = runChild([this, &remembered] {
        // The inner guard stops an error of the hub here, so the lines below still restore gccodpr
        // and decide whether to leave.
        kit::runGuarded([this] { hooks_.openHub(state_, reg_); });
        state_.gccodpr = remembered;
        reg_.table().first();
        // The register closes when its view has become empty, when gnfin is 2, as after a
        // successful copy to another year, or when an exit was asked for.
        if (reg_.count() == 0 || state_.gnfin == 2 || l_exit_)
            leave();
    });
    if (!stays)
        return;
    // first() above moved the cursor, so the row is sought again by year and name. sh_name is read
    // after the hub, so a name changed there is followed; at most its first 60 characters are
    // used.
    reg_.seekName(state_.gnyearw, state_.sh_name.left(60));
    refresh(reg_.table().recno());
}

// Opens common for the time of the child form and closes it afterwards. The grid row is noted
// first and focused again, without a reload, as the details are read-only.
void BrPspToForm::details()
{
    if (isEmpty())
        return;
    const int row = currentRow();
    state_.gcstrf = state_.gnyearw + reg_.code();
    dbf::Table common = catalogueOf(reg_.dbfDir()).openTable(u"common");
    common.seek(state_.gcstrf);
    runChild([this, &common] { Detail_o(common, this); });
    common.close();
    focusName(row);
}

// The record number is noted before toggleArchive, which may move the cursor. refresh() then
// returns to that record in the name column, and the last step shifts the focus to column 0 of the
// same row.
void BrPspToForm::archive()
{
    if (isEmpty())
        return;
    const qint64 recno = reg_.table().recno();
    runChild([this, recno] {
        toggleArchive(state_, reg_);
        refresh(recno);
        grid_->setCurrentIndex(rows_->index(currentRow(), 0));
    });
}

// byDate false lists by alphabet, true by date of entry. The focus goes back to the first row
// afterwards.
void BrPspToForm::printList(bool byDate)
{
    printOrgList(reg_, byDate, *hooks_.reports);
    refresh();
}

// A refused password skips the export but still refreshes. gccodpr is put back after the export,
// so the working code does not depend on what the export left in it.
void BrPspToForm::transfer()
{
    const QString gccodpr = state_.gccodpr;
    state_.g_pass.clear();
    shared::PassWord(state_.g_pass);
    if (shared::adminPasswordAccepted(kit::AdminPassword::of(folder_), state_.g_pass)) {
        exportRegisterYear(hooks_.exchange, state_, reg_);
        state_.gccodpr = gccodpr;
    }
    refresh();
}

// The password and both questions have to be passed before anything is deleted; a refusal at one
// of them returns with the register and the grid as they were.
void BrPspToForm::deleteYear()
{
    const QString gccodpr = state_.gccodpr;
    state_.g_pass.clear();
    shared::PassWord(state_.g_pass);
    l_exit_ = false;
    if (!shared::adminPasswordAccepted(kit::AdminPassword::of(folder_), state_.g_pass))
        return;
    // Built before the deletion, so the closing message names the same year and type that the user
    // confirmed.
    const QString what = state_.gnyearw + QStringLiteral(" г.(") + state_.g_typ + u')';
    if (!shared::SayYN(QStringLiteral("Провести удаления паспортов за ") + what + QStringLiteral(" ?")))
        return;
    if (!shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u"", u"Проводить  операцию?"))
        return;
    // After the deletion the form leaves instead of refreshing, as the view it showed has been
    // deleted.
    l_exit_ = true;
    runChild([this, &what, &gccodpr] {
        Del_YCO(state_, reg_);
        shared::SayOk(QStringLiteral("Удалены паспорта за ") + what + QStringLiteral(" !"));
        state_.gccodpr = gccodpr;
        leave();
    });
}

void BrPspToForm::check()
{
    checkRegisterYear(hooks_.exchange, state_, reg_);
    // The check shows every passport of the year: the type box says so.
    {
        // Without the blocker the changed text would run viewChanged(), which sets the view again
        // and moves the focus to the first row, losing the record that the check left current.
        const QSignalBlocker quiet(type_);
        type_->setCurrentText(state_.g_typ);
    }
    refresh(reg_.table().recno());
}

} // namespace territorial
