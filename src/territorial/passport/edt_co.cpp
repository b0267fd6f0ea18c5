#include "territorial/passport/edt_co.h"

#include "dbf/table.h"
#include "kit/form_helpers.h"
#include "kit/guard.h"
#include "shared/message_boxes.h"
#include "territorial/shell/register/copy_po.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/register/del_psp_o.h"
#include "territorial/shell/register/org_register.h"
#include "kit/run_modal.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

namespace {

QString notYetTip() { return QStringLiteral("Эта форма пока недоступна"); }

bool flag(const dbf::Table& t, QStringView field)
{
    return t.fieldIndex(field) >= 0 && t.logical(field);
}

// Section 2 may be opened when the card says an emission or discharge limit or a zone applies.
bool sectionTwoAllowed(const State& state, const QString& dbfDir)
{
    dbf::Table common = catalogueOf(dbfDir).openTable(u"common");
    if (!common.seek(state.gcstrf))
        return false;
    return flag(common, u"oz_yn") || flag(common, u"sz_yn") || flag(common, u"limv_yn") || flag(common, u"lims_yn");
}

} // namespace

EdtCoForm::EdtCoForm(State& state, OrgRegister& reg, const HubActions& actions, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
    , actions_(actions)
    , medical_(state.gctype == u"m")
{
    setWindowTitle(QStringLiteral("Составление радиационно-гигиенического паспорта"));
    page_e2_ = sectionTwoAllowed(state_, reg_.dbfDir());

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    layout->addLayout(heading);
    auto* name = new QLineEdit(state_.sh_name, this);
    name->setObjectName(QStringLiteral("sh_name"));
    name->setReadOnly(true);
    name->setEnabled(false);
    kit::nameInput(name, QStringLiteral("Краткое наименование организации"));
    heading->addWidget(name, 1);
    for (int i = 0; i < 4; ++i) {
        auto* digit = new QLineEdit(state_.gnyearw.mid(i, 1), this);
        digit->setObjectName(QStringLiteral("year%1").arg(i + 1));
        digit->setReadOnly(true);
        digit->setEnabled(false);
        digit->setMaxLength(1);
        digit->setFixedWidth(24);
        kit::nameInput(digit, QStringLiteral("Год"));
        heading->addWidget(digit);
    }

    auto* passport = new QGroupBox(QStringLiteral("РГ-паспорт"), this);
    auto* sections = new QGridLayout(passport);
    layout->addWidget(passport);
    struct Section {
        const char* name;
        const char16_t* caption;
        const char16_t* label;
        std::function<void()> action;
        bool available;
    };
    auto mco = [this](const QString& s) { return [this, s] { actions_.edt_mco(state_, s); }; };
    const bool hasP3 = medical_ ? bool(actions_.edt_p3mn) : bool(actions_.edt_p3cn);
    const Section list[] = {
        {"p01", u"п. 01", u"Общие сведения об организации", [this] { actions_.edt_p01o(state_); }, bool(actions_.edt_p01o)},
        {"p02", u"п. 02", u"Разрешительные документы и нормативы",
         [this] {
             actions_.edt_p02o(state_, page_e2_);
             applySectionTwoRule();
         },
         bool(actions_.edt_p02o)},
        {"p1", u"п. 1", u"Характеристика работ с использованием ИИИ", [this] { actions_.edt_p1on(state_); },
         bool(actions_.edt_p1on)},
        {"p2", u"п. 2", u"Загрязнение окружающей среды", [this] { actions_.edt_p2on(state_); }, bool(actions_.edt_p2on)},
        {"p3", u"п. 3", u"Дозы облучения населения и персонала",
         [this] { medical_ ? actions_.edt_p3mn(state_) : actions_.edt_p3cn(state_); }, hasP3},
        {"p4", u"п. 4", u"Оценка эффективности мероприятий", mco(QStringLiteral("4")), bool(actions_.edt_mco)},
        {"p5", u"п. 5", u"Радиационные аварии и происшествия ", [this] { actions_.edt_p5o(state_); },
         bool(actions_.edt_p5o)},
        {"p6", u"п. 6", u"Наличие планов мероприятий", mco(QStringLiteral("6")), bool(actions_.edt_mco)},
        {"p7", u"п. 7", u"Превышение радиационных показателей", mco(QStringLiteral("7")), bool(actions_.edt_mco)},
        {"p8", u"п. 8", u"Заключение Управления Санвелара", mco(QStringLiteral("8")), bool(actions_.edt_mco)},
    };
    // The forms a button opens run with the hub hidden.
    auto hidden = [this](std::function<void()> action) { return [this, action] { runChild(action); }; };
    int row = 0;
    for (const Section& s : list) {
        QPushButton* button = addAction(s.name, QString::fromUtf16(s.caption), QString(), s.available, hidden(s.action));
        auto* label = new QLabel(QString::fromUtf16(s.label), passport);
        label->setObjectName(QStringLiteral("label_") + QString::fromLatin1(s.name));
        label->setBuddy(button);
        sections->addWidget(button, row, 0);
        sections->addWidget(label, row, 1);
        ++row;
        if (QByteArrayView(s.name) == "p2") {
            p2_ = button;
            p2Label_ = label;
        }
    }
    auto* passportButtons = new QHBoxLayout;
    sections->addLayout(passportButtons, row, 0, 1, 2);
    auto* conclusion = new QGroupBox(QStringLiteral("Заключение п.8"), this);
    auto* conclusionButtons = new QHBoxLayout(conclusion);
    auto* doses = new QGroupBox(QStringLiteral("Дозы облучения п.3"), this);
    auto* doseButtons = new QHBoxLayout(doses);
    auto* lower = new QHBoxLayout;
    lower->addWidget(conclusion);
    lower->addWidget(doses);
    layout->addLayout(lower);

    auto notAvailable = [] { shared::SayOk(u"Эта операция пока недоступна."); };

    passportButtons->addWidget(addAction("printPassport", QStringLiteral("Печать паспорта"), QStringLiteral("Печать паспорта"),
                                         bool(actions_.printPassport), hidden([this] { actions_.printPassport(state_); })));

    const bool archives = !actions_.exchange.programFolder.isEmpty();
    passportButtons->addWidget(addAction("transfer", QStringLiteral("Файл передачи"), QStringLiteral("Формирование файла передачи"),
                                         true, hidden([this, archives, notAvailable] {
                                             if (archives)
                                                 Exp_PspO(actions_.exchange, state_.gnyearw, state_.gccodpr, reg_.table());
                                             else
                                                 notAvailable();
                                         })));

    QPushButton* deletion = addAction("deletion", QStringLiteral("Удаление паспорта"), QStringLiteral("Удаление паспорта"),
                                      true, [this] { deletePassport(); });
    deletion->setEnabled(state_.glyeare);
    passportButtons->addWidget(deletion);

    passportButtons->addWidget(addAction("copy", QStringLiteral("Копия РГ-паспорта"),
                                         QStringLiteral("Копирование паспорта для другого года"), true,
                                         hidden([this] { copyPassport(); })));

    passportButtons->addWidget(addAction("equipment", QStringLiteral("Оборудование"), QStringLiteral("Оборудование по типам установок"),
                                         bool(actions_.br_eqp1), hidden([this] { actions_.br_eqp1(state_); })));

    conclusionButtons->addWidget(addAction("printConclusion", QStringLiteral("Печать"),
                                           QStringLiteral("Печать заключения ТУ Санвелара"), bool(actions_.printConclusion),
                                           hidden([this] { actions_.printConclusion(state_); })));

    conclusionButtons->addWidget(addAction("conclusionFile", QStringLiteral("Выдача в файл"),
                                           QStringLiteral("Выдача заключения ТУ Санвелара в файл"), true,
                                           hidden([this, archives, notAvailable] {
                                               if (archives)
                                                   Exp_CO(actions_.exchange, state_.gnyearw, state_.gccodpr);
                                               else
                                                   notAvailable();
                                           })));

    doseButtons->addWidget(addAction("form1", QStringLiteral("Форма №1-ДОЗ"), QStringLiteral("Формирование и расчет дозы персонала"),
                                     bool(actions_.Pers_Irr), hidden([this] { actions_.Pers_Irr(state_); })));

    const bool hasForm3 = state_.new_f ? bool(actions_.edt_brft) : bool(actions_.F3_Old);
    QPushButton* form3 = addAction("form3", QStringLiteral("Форма №3-ДОЗ"), QStringLiteral("Формирование и расчет доз населения"),
                                   hasForm3, hidden([this] { state_.new_f ? actions_.edt_brft(state_) : actions_.F3_Old(state_); }));
    if (!medical_)
        form3->setEnabled(false);
    doseButtons->addWidget(form3);

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    layout->addWidget(exit, 0, Qt::AlignRight);

    applySectionTwoRule();
}

QPushButton* EdtCoForm::addAction(const char* name, const QString& caption, const QString& tip, bool available,
                                  std::function<void()> action)
{
    QPushButton* button = addButton(QString::fromLatin1(name), caption, available ? tip : notYetTip(), std::move(action));
    button->setEnabled(available);
    return button;
}

void EdtCoForm::applySectionTwoRule()
{
    const bool enabled = !medical_ && page_e2_ && bool(actions_.edt_p2on);
    p2_->setEnabled(enabled);
    p2Label_->setEnabled(enabled);
}

void EdtCoForm::deletePassport()
{
    runChild([this] {
        state_.gnfin = 0;
        kit::runGuarded([this] { Del_PspO(state_, reg_); });
        if (state_.gnfin > 0) {
            shared::SayOk(QStringLiteral("Радиационно-гигиенический паспорт на ") + state_.gnyearw + QStringLiteral("  год"),
                          u"", QStringLiteral("организации ") + state_.sh_name, u"",
                          u"удален из базы данных БЕЗ права восстановления.");
            leave();
            if (actions_.EndPRG)
                actions_.EndPRG(state_.gnfin);
        }
    });
}

void EdtCoForm::copyPassport()
{
    state_.gnfin = 0;
    Copy_po(state_, reg_);
}

void edt_co(State& state, OrgRegister& reg, const HubActions& actions)
{
    EdtCoForm form(state, reg, actions);
    kit::runModal(form);
}

} // namespace territorial
