/*
 * Shows the form that copies the register's current passport to the previous or the current year.
 * The constructor proposes the year the passport is not from, setTarget records the user's choice,
 * and copy() hands year and name to copyToYear. The form closes after either result, and done()
 * reports a success once the form is hidden.
 */
#include "territorial/shell/register/copy_po.h"

#include "kit/form_helpers.h"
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
    // Cleared first, so a 2 found here after the form closes can only come from a copy made in it.
    state_.gnfin = 0;
    setWindowTitle(QStringLiteral("Копирование паспорта организации"));
    const QString previous = QString::number(state_.gncurryear - 1);
    const QString current = QString::number(state_.gncurryear);
    // With gncurryear 2007, a passport of 2006 makes this true: the target starts as 2007 and the
    // 2006 button is off. A passport of 2007 starts with 2006.
    const bool fromPrevious = reg_.table().trimmedText(u"year") == previous;

    auto* layout = new QVBoxLayout(this);
    auto* years = new QGroupBox(QStringLiteral("Выберите год для нового паспорта"), this);
    auto* yearRow = new QHBoxLayout(years);
    QPushButton* previousButton = addButton(QStringLiteral("previous"), previous, QString(), [this, previous] { setTarget(previous); });
    previousButton->setEnabled(!fromPrevious);
    yearRow->addWidget(previousButton);
    yearRow->addWidget(addButton(QStringLiteral("current"), current, QString(), [this, current] { setTarget(current); }));
    targetBox_ = new QLineEdit(years);
    targetBox_->setObjectName(QStringLiteral("target"));
    targetBox_->setReadOnly(true);
    kit::nameInput(targetBox_, years->title());
    yearRow->addWidget(targetBox_);
    layout->addWidget(years);
    setTarget(fromPrevious ? current : previous);

    name_ = new QLineEdit(reg_.shortName(), this);
    name_->setObjectName(QStringLiteral("s_name"));
    name_->setMaxLength(60);
    layout->addWidget(kit::labelFor(QStringLiteral("Краткое наименование организации"), name_, this));
    layout->addWidget(name_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(addButton(QStringLiteral("copy"), QStringLiteral("Копия РГ-паспорта"), QString(), [this] { copy(); }));
    buttons->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отмена операции"), QString(), [this] { leave(); }));
}

void CopyPoForm::setTarget(const QString& year)
{
    // Text box and target_ change together, so the year shown is the year copied to.
    target_ = year;
    targetBox_->setText(year);
}

void CopyPoForm::copy()
{
    // A false result needs no message here, since copyToYear has already told the user why.
    made_ = copyToYear(state_, reg_, target_, name_->text());
    leave();
}

// Closing passes through here with or without a copy; only a copy made brings the message. It
// comes before the base call, so the user confirms it before the form's run ends.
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
