#include "organisation/reg_st2.h"

#include "kit/clamped_spin_box.h"
#include "kit/form_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace organisation {

Reg_st2::Reg_st2(State& state, QWidget* parent)
    : kit::Form(kit::Form::Closable::No, parent)
    , state_(state)
    , department_(new kit::ClampedSpinBox(0, 99, this))
    , organisation_(new kit::ClampedSpinBox(1, 999, this))
{
    setObjectName(QStringLiteral("reg_st2"));
    setWindowTitle(QStringLiteral("Регистрация программы (2-й этап)"));

    auto* name = new QLineEdit(state.name_ter, this);
    name->setObjectName(QStringLiteral("name_ter"));
    name->setReadOnly(true);
    kit::nameInput(name, QStringLiteral("Субъект РФ"));
    department_->setObjectName(QStringLiteral("coddist"));
    department_->setValue(state.coddist);
    organisation_->setObjectName(QStringLiteral("codorg"));
    organisation_->setValue(state.codorg);

    auto* grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(name, row, 0, 1, 4);
    grid->addWidget(kit::labelFor(QStringLiteral("Номер отделения РБД"), department_, this), ++row, 0);
    grid->addWidget(department_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0 - 99)"), this), row, 2);
    auto* aboutDepartment = new QLabel(QStringLiteral("Этот номер отделение должно получить от  головного РБД в РФ."), this);
    aboutDepartment->setWordWrap(true);
    grid->addWidget(aboutDepartment, row, 3);
    grid->addWidget(kit::labelFor(QStringLiteral("Номер организации"), organisation_, this), ++row, 0);
    grid->addWidget(organisation_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(1 - 999)"), this), row, 2);
    auto* aboutOrganisation = new QLabel(QStringLiteral("Этот номер организация должна получить от  отделения РБД."), this);
    aboutOrganisation->setWordWrap(true);
    grid->addWidget(aboutOrganisation, row, 3);
    const QString notes[] = {QStringLiteral("ВНИМАНИЕ! "),
        QStringLiteral("1. Деление РБД на отделения достаточно условно и должно использоваться  только для облегчения сбора и проверки информации  по дозам облучения персонала."),
        QStringLiteral("2. Номер отделения должен быть уникален в РБД."),
        QStringLiteral("3. Номер организации должен быть уникален в отделении РБД."),
        QStringLiteral("Введите номера и щелкните по кнопке ")};
    for (const QString& text : notes) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        grid->addWidget(label, ++row, 0, 1, 4);
    }
    QPushButton* button = addButton(QStringLiteral("confirm"), QStringLiteral("Подтвердить"),
        QStringLiteral("Подтверждение номера компьютера"), [this] { confirm(); });
    grid->addWidget(button, ++row, 0, 1, 4, Qt::AlignHCenter);
    resize(560, 360);
    department_->setFocus();
}

void Reg_st2::confirm()
{
    department_->commit();
    organisation_->commit();
    state_.coddist = department_->value();
    state_.codorg = organisation_->value();
    leave();
}

} // namespace organisation
