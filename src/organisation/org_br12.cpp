#include "organisation/org_br12.h"

#include "organisation/archive_commands.h"
#include "organisation/catalogue.h"
#include "organisation/cntr_o1.h"
#include "organisation/copy_inf.h"
#include "organisation/edt_br12.h"
#include "organisation/org_edt.h"
#include "organisation/org_register.h"
#include "organisation/organisation_rows.h"
#include "organisation/prs_all.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/passport_code.h"

#include "kit/form_helpers.h"
#include "kit/record_grid.h"
#include "kit/guard.h"
#include "kit/keep_values.h"
#include "kit/program_folder.h"
#include "kit/stored_text.h"
#include "kit/run_modal.h"
#include "kit/table_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace organisation {


void Org_Br12(State& state, const kit::ProgramFolder& folder, kit::ReportLibrary& reports)
{
    const QString dbfDir = folder.dbf();
    OrgRegister reg(dbfDir);
    if (reg.isEmpty()) {
        shared::SayOk(u"Список организаций пуст!");
        return;
    }
    const kit::KeepValues saved(state.gnyearw, state.glyeare, state.gccodpr, state.gcstrf);
    const kit::KeepValues held(state.arryear, state.gccodpr_old);
    state.gccodpr_old = state.gccodpr;
    state.arryear = reg.years();
    state.gnyearw = state.arryear.last();
    reg.setYear(state.gnyearw);
    state.num_recf = reg.count();
    dbf::Table common = catalogueOf(dbfDir).openTable(u"common");

    OrgBr12Form form(state, reg, common, folder, reports);
    if (form.start())
        kit::runModal(form);
    common.close();
}

bool Org_Del(State& state, OrgRegister& reg, dbf::Table& common)
{
    if (!shared::SayYN(u"После удаления все данные об организации будут УТРАЧЕНЫ!", u" ",
            QStringLiteral("Организация: ") + state.sh_name, u" ", u"Проводить  операцию?"))
        return false;
    if (!shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u" ", u"Проводить  операцию?"))
        return false;
    deleteOrganisation(reg.dbfDir(), reg, common, state.gnyearw, state.gccodpr);
    --state.num_recf;
    state.gnfin = 1;
    return true;
}

OrgBr12Form::OrgBr12Form(State& state, OrgRegister& reg, dbf::Table& common, const kit::ProgramFolder& folder,
                         kit::ReportLibrary& reports,
                         QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
    , common_(common)
    , folder_(folder)
    , reports_(reports)
{
    setObjectName(QStringLiteral("Org_Br12"));
    setWindowTitle(QStringLiteral("Список организаций"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    auto* territory = new QLineEdit(state_.name_ter, this);
    territory->setObjectName(QStringLiteral("name_ter"));
    territory->setReadOnly(true);
    kit::nameInput(territory, QStringLiteral("Субъект РФ"));
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("year"));
    year_->addItems(state_.arryear);
    year_->setCurrentText(state_.gnyearw);
    top->addWidget(territory, 0, 0, 1, 2);
    top->addWidget(kit::labelFor(QStringLiteral("Отчетный год"), year_, this), 1, 0);
    top->addWidget(year_, 1, 1);

    rows_ = new kit::TableModel(reg_.table(),
        {{QStringLiteral("s_name"), QStringLiteral("Краткое наименование"), true, kit::storedText},
            {QStringLiteral("arch"), QStringLiteral("Архив"), true, kit::TableModel::yesNo}},
        {reg_.year()}, this);
    grid_ = kit::recordGrid(rows_, 0, this);
    grid_->installEventFilter(this);
    layout->addWidget(grid_);

    count_ = kit::addCountRow(layout, QStringLiteral("Количество "), this);

    // These show the register again whatever a copy left in gnfin: only the
    // forms hub and the card close it after one.
    const auto shownAgain = [this](std::function<void()> command, bool onFirstRow) -> std::function<void()> {
        return [this, command = std::move(command), onFirstRow] {
            take(false);
            runChild(command);
            state_.gccodpr = kept_;
            if (onFirstRow) {
                rows_->setKeyRange({reg_.year()});
                focusRow(0);
            } else {
                seekCurrent();
            }
        };
    };
    const struct {
        const char* name;
        QString caption;
        QString tip;
        std::function<void()> action;
    } commands[] = {
        {"forms", QStringLiteral("Ф о р м ы    отчетности"), QStringLiteral("Редактирование отчетных форм №1 и №2 организации"),
            [this] { forms(); }},
        {"card", QStringLiteral("Реквизиты организации"), QStringLiteral("Ввод реквизитов организации"), [this] { card(); }},
        {"deletion", QStringLiteral("Удаление"), QStringLiteral("Удаление информации об организации из базы данных"),
            [this] { remove(); }},
        {"archive", QStringLiteral("В архив"), QStringLiteral("Перевод информации об организации в архив и из архива"),
            [this] { archive(); }},
        {"copy", QStringLiteral("Копия"), QStringLiteral("Копирование информации об организации на следующий год"),
            [this] { copy(); }},
        {"transfer", QStringLiteral("Создание файла передачи одной организации"),
            QStringLiteral("Создание файла передачи информации выбранной организации"), shownAgain([this] { transferFromRegister(folder_, state_, common_); }, false)},
        {"summary", QStringLiteral("Сводная таблица доз облучения персонала"),
            QStringLiteral("Представление персонала всех организаций в одной таблице"), shownAgain([this] { Prs_All(state_, reg_, common_, reports_); }, false)},
        {"checks", QStringLiteral("Проверка   информации"), QStringLiteral("Проверка информации по полной схеме"),
            shownAgain([this] { runYearChecks(state_, reg_, common_, reports_); }, true)},
    };
    auto* buttons = new QGridLayout;
    layout->addLayout(buttons);
    int n = 0;
    for (const auto& c : commands) {
        buttons->addWidget(addButton(QString::fromLatin1(c.name), c.caption, c.tip, c.action), n / 3, n % 3);
        ++n;
    }
    buttons->addWidget(addExitButton(QStringLiteral("В ы х о д")), n / 3, n % 3);

    connect(year_, &QComboBox::currentTextChanged, this, [this] { kit::runGuarded([this] { yearChanged(); }); });
    resize(720, 560);
}

bool OrgBr12Form::start()
{
    state_.gnfin = 0;
    if (state_.num_recf == 0)
        return false;
    if (!state_.str_newo.isEmpty())
        reg_.seekName(state_.str_newo.left(4), state_.str_newo.mid(4));
    refresh();
    return true;
}

bool OrgBr12Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter acts as the forms button.
            kit::runGuarded([this] { forms(); });
            return true;
        }
    }
    return kit::Form::eventFilter(watched, event);
}

bool OrgBr12Form::isEmpty() const
{
    return rows_->rowCount() == 0;
}

void OrgBr12Form::yearChanged()
{
    state_.gnyearw = year_->currentText();
    reg_.setYear(state_.gnyearw);
    state_.num_recf = reg_.count();
    refresh();
}

void OrgBr12Form::refresh()
{
    const qint64 recno = reg_.table().recno();
    rows_->setKeyRange({reg_.year()});
    count_->setText(QString::number(state_.num_recf));
    focusRow(recno > 0 ? std::max(rows_->rowOf(recno), 0) : 0);
}

void OrgBr12Form::focusRow(int row)
{
    kit::focusGridRow(grid_, rows_, reg_.table(), row, 0);
}

void OrgBr12Form::take(bool hubOrCard)
{
    kept_ = state_.gccodpr;
    const QString cod = reg_.code();
    state_.sh_name = reg_.shortName() + u' ';
    state_.gccodpr = cod;
    state_.gcstrf = state_.gnyearw + cod;
    if (hubOrCard) {
        state_.gctype = shared::passportTypeLetter(cod);
        state_.glarch = reg_.archived();
        state_.glyeare = !state_.glarch;
    }
}

void OrgBr12Form::seekCurrent()
{
    reg_.seekName(state_.gnyearw, state_.sh_name.left(60));
    refresh();
}

void OrgBr12Form::comeBack()
{
    state_.gccodpr = kept_;
    rows_->setKeyRange({reg_.year()});
    if (isEmpty() || state_.gnfin == 2) {
        leave();
        return;
    }
    seekCurrent();
}

void OrgBr12Form::forms()
{
    if (isEmpty())
        return;
    take(true);
    state_.name_w1 = state_.sh_name + QStringLiteral("     ") + state_.gnyearw + QStringLiteral(" год");
    runChild([this] { edt_br12(state_, reg_.dbfDir(), common_, reports_); });
    comeBack();
}

void OrgBr12Form::card()
{
    if (isEmpty())
        return;
    take(true);
    state_.name_w1 = state_.gnyearw + QStringLiteral(" год");
    Org_edt form(state_, common_, reg_.dbfDir(), this);
    runChild(form);
    comeBack();
}

void OrgBr12Form::remove()
{
    if (isEmpty())
        return;
    if (reg_.archived()) {
        shared::SayOk(u"Информация имеет статус архив и НЕ МОЖЕТ БЫТЬ УДАЛЕНА!");
        return;
    }
    take(false);
    state_.gnfin = 0;
    const bool deleted = Org_Del(state_, reg_, common_);
    state_.gccodpr = kept_;
    if (!deleted) {
        refresh();
        return;
    }
    shared::SayOk(QStringLiteral("Информация на ") + state_.gnyearw + QStringLiteral("  год"), u" ",
        QStringLiteral("организации ") + state_.sh_name, u" ", u"удалена из базы данных!");
    reg_.setYear(state_.gnyearw);
    rows_->setKeyRange({reg_.year()});
    if (isEmpty()) {
        leave();
        return;
    }
    refresh();
}

void OrgBr12Form::archive()
{
    if (isEmpty())
        return;
    const qint64 recno = reg_.table().recno();
    state_.sh_name = reg_.shortName() + u' ';
    dbf::Table& t = reg_.table();
    if (reg_.archived()) {
        if (shared::SayYN(u"Информация уже имеет статус АРХИВ!", u"", u"      Снять статус АРХИВ?")) {
            t.setValue(u"arch", false);
            shared::SayOk(u"С информации снят статус АРХИВ.");
        }
    } else if (shared::SayYN(u"В архиве редактирование ЗАПРЕЩЕНО!", u"", QStringLiteral("Организация: ") + state_.sh_name,
                   u"", u"Проводить  операцию?")
        && shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u"", u"Проводить  операцию?")) {
        t.setValue(u"arch", true);
        shared::SayOk(u"Информации присвоен статус АРХИВ.");
    }
    t.goTo(recno);
    refresh();
}

void OrgBr12Form::copy()
{
    if (isEmpty())
        return;
    take(false);
    common_.close();
    state_.gnfin = 0;
    {
        Copy_inf form(state_, reg_, this);
        runChild(form);
    }
    common_ = catalogueOf(reg_.dbfDir()).openTable(u"common");
    common_.seek(state_.gcstrf);
    state_.gccodpr = kept_;
    reg_.setYear(state_.gnyearw);
    seekCurrent();
}

} // namespace organisation
