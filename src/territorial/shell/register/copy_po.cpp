#include "territorial/shell/register/copy_po.h"

#include "kit/guard.h"
#include "shared/message_boxes.h"
#include "territorial/shell/register/copy_to_year.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

CopyPoForm::CopyPoForm(State& state, OrgRegister& reg, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
{
    state_.gnfin = 0;
    setWindowTitle(QStringLiteral("Копирование паспорта организации"));
    const QString previous = QString::number(state_.gncurryear - 1);
    const QString current = QString::number(state_.gncurryear);
    const bool fromPrevious = reg_.table().trimmedText(u"year") == previous;

    auto* layout = new QVBoxLayout(this);
    auto* years = new QGroupBox(QStringLiteral("Выберите год для нового паспорта"), this);
    auto* yearRow = new QHBoxLayout(years);
    auto* previousButton = new QPushButton(previous, years);
    previousButton->setObjectName(QStringLiteral("previous"));
    previousButton->setAutoDefault(false);
    previousButton->setEnabled(!fromPrevious);
    auto* currentButton = new QPushButton(current, years);
    currentButton->setObjectName(QStringLiteral("current"));
    currentButton->setAutoDefault(false);
    targetBox_ = new QLineEdit(years);
    targetBox_->setObjectName(QStringLiteral("target"));
    targetBox_->setReadOnly(true);
    yearRow->addWidget(previousButton);
    yearRow->addWidget(currentButton);
    yearRow->addWidget(targetBox_);
    layout->addWidget(years);
    connect(previousButton, &QPushButton::clicked, this, [this, previous] { setTarget(previous); });
    connect(currentButton, &QPushButton::clicked, this, [this, current] { setTarget(current); });
    setTarget(fromPrevious ? current : previous);

    auto* nameLabel = new QLabel(QStringLiteral("Краткое наименование организации"), this);
    name_ = new QLineEdit(reg_.shortName(), this);
    name_->setObjectName(QStringLiteral("s_name"));
    name_->setMaxLength(60);
    nameLabel->setBuddy(name_);
    layout->addWidget(nameLabel);
    layout->addWidget(name_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* copyButton = new QPushButton(QStringLiteral("Копия РГ-паспорта"), this);
    copyButton->setObjectName(QStringLiteral("copy"));
    copyButton->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Отмена операции"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(copyButton);
    buttons->addWidget(cancel);
    connect(copyButton, &QPushButton::clicked, this, [this] { kit::runGuarded([this] { copy(); }); });
    connect(cancel, &QPushButton::clicked, this, &CopyPoForm::leave);
}

void CopyPoForm::setTarget(const QString& year)
{
    target_ = year;
    targetBox_->setText(year);
}

void CopyPoForm::copy()
{
    made_ = copyToYear(state_, reg_, target_, name_->text());
    leave();
}

void CopyPoForm::done(int result)
{
    if (made_) {
        hide();
        shared::SayOk(QStringLiteral("Скопирован радиационно-гигиенический паспорт на ") + target_
                      + QStringLiteral("  год!"));
    }
    kit::Form::done(result);
}

void Copy_po(State& state, OrgRegister& reg)
{
    CopyPoForm form(state, reg);
    form.exec();
}

} // namespace territorial
