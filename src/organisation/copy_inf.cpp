#include "organisation/copy_inf.h"

#include "organisation/catalogue.h"
#include "organisation/org_register.h"
#include "organisation/organisation_rows.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"
#include "shared/passport_code.h"

#include "kit/form_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace organisation {

Copy_inf::Copy_inf(State& state, OrgRegister& reg, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
    , registerYear_(state.gnyearw)
    , sourceYear_(state.gnyearw)
    , sourceCod_(reg.code())
    , sourceName_(reg.shortName())
{
    setObjectName(QStringLiteral("copy_inf"));
    setWindowTitle(QStringLiteral("Копирование информации об организации"));
    const QString previous = QString::number(state.gncurryear - 1);
    const QString current = QString::number(state.gncurryear);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Выберите год "), this), 0, 0);
    QPushButton* previousButton = addButton(QStringLiteral("previous"), previous, QString(), [this, previous] { choose(previous); });
    QPushButton* currentButton = addButton(QStringLiteral("current"), current, QString(), [this, current] { choose(current); });
    grid->addWidget(previousButton, 0, 1);
    grid->addWidget(currentButton, 0, 2);
    targetBox_ = new QLineEdit(this);
    targetBox_->setObjectName(QStringLiteral("target"));
    targetBox_->setReadOnly(true);
    kit::nameInput(targetBox_, QStringLiteral("Год копии"));
    grid->addWidget(targetBox_, 0, 3);
    name_ = new QLineEdit(sourceName_, this);
    name_->setObjectName(QStringLiteral("s_name"));
    name_->setMaxLength(60);
    grid->addWidget(kit::labelFor(QStringLiteral("Краткое наименование организации"), name_, this), 1, 0);
    grid->addWidget(name_, 1, 1, 1, 3);
    grid->addWidget(addButton(QStringLiteral("copy"), QStringLiteral("Копия"), QString(), [this] { copy(); }), 2, 1);
    grid->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отмена"), QString(), [this] { leave(); }), 2, 2);

    choose(previous);
    if (registerYear_ == previous) {
        choose(current);
        previousButton->setEnabled(false);
    }
    resize(560, 160);
    name_->setFocus();
    name_->selectAll();
}

Copy_inf::~Copy_inf() = default;

void Copy_inf::choose(const QString& year)
{
    target_ = year;
    state_.gnyearw = year;
    targetBox_->setText(year);
}

void Copy_inf::copy()
{
    state_.gnyearw = target_;
    if (reg_.holdsName(target_, sourceName_)) {
        shared::SayOk(u"Информация на указанный год уже СУЩЕСТВУЕТ!", u" ", u"Для копирования необходимо удалить данные.",
            u"         Информация НЕ заведена!");
        leave();
        return;
    }
    const QString type = shared::passportTypeLetter(sourceCod_);
    std::optional<QString> cod;
    {
        dbf::Table common = catalogueOf(reg_.dbfDir()).openTable(u"common");
        cod = nextCode(common, target_, type, state_.gccodpr_old);
        common.close();
    }
    if (!cod) {
        sayNoCodeLeft(target_);
        leave();
        return;
    }
    copyOrganisation(reg_.dbfDir(), reg_, sourceYear_, sourceCod_, target_, *cod, name_->text().trimmed());
    state_.gnfin = 2;
    copied_ = true;
    leave();
}

void Copy_inf::done(int result)
{
    if (!closed_) {
        closed_ = true;
        state_.gnyearw = registerYear_;
        kit::Form::done(result);
        if (copied_)
            shared::SayOk(QStringLiteral("Информация скопирована на ") + target_ + QStringLiteral("  год!"));
        return;
    }
    kit::Form::done(result);
}

} // namespace organisation
