#include "territorial/passport/edt_co.h"

#include "dbf/table.h"
#include "kit/form_helpers.h"
#include "kit/guard.h"
#include "shared/message_boxes.h"
#include "territorial/passport/br_eqp1.h"
#include "territorial/passport/edt_mco.h"
#include "territorial/passport/edt_p01o.h"
#include "territorial/passport/edt_p02o.h"
#include "territorial/passport/edt_p1on.h"
#include "territorial/passport/edt_p2on.h"
#include "territorial/passport/edt_p3cn.h"
#include "territorial/passport/edt_p3mn.h"
#include "territorial/passport/edt_p5o.h"
#include "territorial/passport/passport_print.h"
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

EdtCoForm::EdtCoForm(State& state, OrgRegister& reg, kit::ReportLibrary& reports, ExchangeContext program,
                     HubActions doseForms, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
    , dbf_(reg.dbfDir())
    , reports_(reports)
    , program_(std::move(program))
    , doseForms_(std::move(doseForms))
    , medical_(state.gctype == u"m")
{
    setWindowTitle(QStringLiteral("Составление радиационно-гигиенического паспорта"));
    page_e2_ = sectionTwoAllowed(state_, dbf_);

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
    };
    auto mco = [this](const QString& s) { return [this, s] { edt_mco(state_, dbf_, s); }; };
    const Section list[] = {
        {"p01", u"п. 01", u"Общие сведения об организации", [this] { edt_p01o(state_, dbf_); }},
        {"p02", u"п. 02", u"Разрешительные документы и нормативы",
         [this] {
             edt_p02o(state_, dbf_, page_e2_);
             applySectionTwoRule();
         }},
        {"p1", u"п. 1", u"Характеристика работ с использованием ИИИ", [this] { edt_p1on(state_, dbf_); }},
        {"p2", u"п. 2", u"Загрязнение окружающей среды", [this] { edt_p2on(state_, dbf_); }},
        {"p3", u"п. 3", u"Дозы облучения населения и персонала",
         [this] { medical_ ? edt_p3mn(state_, dbf_) : edt_p3cn(state_, dbf_); }},
        {"p4", u"п. 4", u"Оценка эффективности мероприятий", mco(QStringLiteral("4"))},
        {"p5", u"п. 5", u"Радиационные аварии и происшествия ", [this] { edt_p5o(state_, dbf_); }},
        {"p6", u"п. 6", u"Наличие планов мероприятий", mco(QStringLiteral("6"))},
        {"p7", u"п. 7", u"Превышение радиационных показателей", mco(QStringLiteral("7"))},
        {"p8", u"п. 8", u"Заключение Управления Санвелара", mco(QStringLiteral("8"))},
    };
    // The forms a button opens run with the hub hidden.
    auto hidden = [this](std::function<void()> action) { return [this, action] { runChild(action); }; };
    int row = 0;
    for (const Section& s : list) {
        QPushButton* button = addButton(QString::fromLatin1(s.name), QString::fromUtf16(s.caption), QString(), hidden(s.action));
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

    passportButtons->addWidget(addButton(QStringLiteral("printPassport"), QStringLiteral("Печать паспорта"),
                                         QStringLiteral("Печать паспорта"),
                                         hidden([this] { printPassport(state_, dbf_, reports_); })));

    passportButtons->addWidget(addButton(QStringLiteral("transfer"), QStringLiteral("Файл передачи"),
                                         QStringLiteral("Формирование файла передачи"), hidden([this] {
                                             Exp_PspO(program_, state_.gnyearw, state_.gccodpr, reg_.table());
                                         })));

    QPushButton* deletion = addButton(QStringLiteral("deletion"), QStringLiteral("Удаление паспорта"),
                                      QStringLiteral("Удаление паспорта"), [this] { deletePassport(); });
    deletion->setEnabled(state_.glyeare);
    passportButtons->addWidget(deletion);

    passportButtons->addWidget(addButton(QStringLiteral("copy"), QStringLiteral("Копия РГ-паспорта"),
                                         QStringLiteral("Копирование паспорта для другого года"),
                                         hidden([this] { copyPassport(); })));

    passportButtons->addWidget(addButton(QStringLiteral("equipment"), QStringLiteral("Оборудование"),
                                         QStringLiteral("Оборудование по типам установок"),
                                         hidden([this] { br_eqp1(state_, dbf_, &reports_); })));

    conclusionButtons->addWidget(addButton(QStringLiteral("printConclusion"), QStringLiteral("Печать"),
                                           QStringLiteral("Печать заключения ТУ Санвелара"),
                                           hidden([this] { printConclusion(state_, dbf_, reports_); })));

    conclusionButtons->addWidget(addButton(QStringLiteral("conclusionFile"), QStringLiteral("Выдача в файл"),
                                           QStringLiteral("Выдача заключения ТУ Санвелара в файл"),
                                           hidden([this] { Exp_CO(program_, state_.gnyearw, state_.gccodpr); })));

    doseButtons->addWidget(addButton(QStringLiteral("form1"), QStringLiteral("Форма №1-ДОЗ"),
                                     QStringLiteral("Формирование и расчет дозы персонала"),
                                     hidden([this] { doseForms_.Pers_Irr(state_); })));

    QPushButton* form3 = addButton(QStringLiteral("form3"), QStringLiteral("Форма №3-ДОЗ"),
                                   QStringLiteral("Формирование и расчет доз населения"),
                                   hidden([this] { state_.new_f ? doseForms_.edt_brft(state_) : doseForms_.F3_Old(state_); }));
    if (!medical_)
        form3->setEnabled(false);
    doseButtons->addWidget(form3);

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    layout->addWidget(exit, 0, Qt::AlignRight);

    applySectionTwoRule();
}

void EdtCoForm::applySectionTwoRule()
{
    const bool enabled = !medical_ && page_e2_;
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
            program_.endPRG(state_.gnfin);
        }
    });
}

void EdtCoForm::copyPassport()
{
    state_.gnfin = 0;
    Copy_po(state_, reg_);
}

void edt_co(State& state, OrgRegister& reg, kit::ReportLibrary& reports, const ExchangeContext& program,
            const HubActions& doseForms)
{
    EdtCoForm form(state, reg, reports, program, doseForms);
    kit::runModal(form);
}

} // namespace territorial
