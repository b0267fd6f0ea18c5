#include "territorial/shell/register/new_ps_co.h"

#include "territorial/shell/program.h"

#include "kit/form_helpers.h"
#include "kit/program_folder.h"
#include "shared/message_boxes.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/new_organisation.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

NewPsCoForm::NewPsCoForm(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , dbfDir_(dbfDir)
{
    state_.gnfin = 0;
    setWindowTitle(QStringLiteral("Ввод новой организации (предприятия)"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("year"));
    year_->addItems({QString::number(state_.gncurryear - 1), QString::number(state_.gncurryear)});
    state_.gnyearw = year_->currentText();
    connect(year_, &QComboBox::currentTextChanged, this, [this](const QString& y) { state_.gnyearw = y; });
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kind"));
    kind_->addItems({kindMedical(), kindOther()});
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("s_name"));
    name_->setMaxLength(60);
    kit::addLabelledRow(form, QStringLiteral("Год"), year_);
    kit::addLabelledRow(form, QStringLiteral("Вид организации"), kind_);
    kit::addLabelledRow(form, QStringLiteral("Краткое наименование организации"), name_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("enter"), QStringLiteral("В  в  о  д"), QString(), [this] { enter(); }));
    buttons->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отмена"), QString(), [this] { leave(); }));
}

void NewPsCoForm::enter()
{
    made_ = enterNewOrganisation(state_, dbfDir_, year_->currentText(), kind_->currentText(), name_->text());
    leave();
}

void NewPsCoForm::done(int result)
{
    if (made_) {
        hide();
        shared::SayOk(QStringLiteral("Заведена новая организация на ") + state_.gnyearw + QStringLiteral("  год!"));
    }
    kit::Form::done(result);
}

void New_PsCO(State& state, const QString& dbfDir)
{
    NewPsCoForm form(state, dbfDir);
    form.exec();
}

void New_PsTO(State& state, const kit::ProgramFolder& folder, const RegisterHooks& hooks)
{
    New_PsCO(state, folder.dbf());
    if (state.gnfin > 0)
        Br_PspTO(state, folder, hooks);
    state.str_newo.clear();
}

void New_PsTO(Program& program)
{
    New_PsTO(program.state(), program.folder(), registerHooks(program));
}

} // namespace territorial
