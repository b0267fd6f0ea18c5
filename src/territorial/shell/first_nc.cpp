/*
 * Lays out the form that asks for the district number and stores it on confirmation. The
 * constructor shows the subject already held in the State and starts the spin box from codorg;
 * confirm writes the number back and leaves the form. This form therefore needs gccodt and
 * name_ter filled beforehand, as Installation::a_StrtC does by calling the subject chooser first.
 */
#include "territorial/shell/first_nc.h"

#include "territorial/shell/district_spin_box.h"

#include "kit/form_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace territorial {

First_NC::First_NC(State& state, QWidget* parent)
    : kit::Form(kit::Form::Closable::No, parent)
    , state_(state)
    , spinner_(new DistrictSpinBox(this))
{
    setObjectName(QStringLiteral("First_NC"));
    setWindowTitle(QStringLiteral("Выбор номера района"));

    // The code and the name are shown for information: read-only and out of the Tab order, so that
    // input goes to the spin box.
    auto* code = new QLineEdit(state.gccodt, this);
    code->setObjectName(QStringLiteral("gccodt"));
    code->setReadOnly(true);
    code->setFocusPolicy(Qt::NoFocus);
    auto* name = new QLineEdit(state.name_ter, this);
    name->setObjectName(QStringLiteral("name_ter"));
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    kit::nameInput(name, QStringLiteral("Субъект РФ"));
    spinner_->setObjectName(QStringLiteral("codorg"));
    spinner_->setValue(state.codorg);

    QPushButton* button = addButton(QStringLiteral("confirm"), QStringLiteral("Подтвердить"),
        QStringLiteral("Подтверждение номера компьютера"), [this] { confirm(); });

    auto* grid = new QGridLayout(this);
    // row is the grid line in use: ++row opens a new line, and a plain row puts a further cell
    // beside the last one.
    int row = 0;
    grid->addWidget(kit::labelFor(QStringLiteral("Код субъекта РФ"), code, this), row, 0);
    grid->addWidget(code, row, 1);
    grid->addWidget(name, ++row, 0, 1, 3);
    grid->addWidget(kit::labelFor(QStringLiteral("Номер района в субъекте РФ"), spinner_, this), ++row, 0);
    grid->addWidget(spinner_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(0 - 45)"), this), row, 2);
    const QString notes[] = {QStringLiteral("ВНИМАНИЕ! "),
        QStringLiteral("1. Деление субъекта РФ на районы достаточно условно и должно использоваться  только для облегчения сбора и проверки информации."),
        QStringLiteral("2. Номер района должен быть уникален в субъекта РФ."),
        QStringLiteral("Введите номер и щелкните по кнопке ")};
    // Each note takes a line of its own across all three columns and wraps, since the texts are
    // longer than the form is wide.
    for (const QString& text : notes) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        grid->addWidget(label, ++row, 0, 1, 3);
    }
    grid->addWidget(button, ++row, 0, 1, 3, Qt::AlignHCenter);
    resize(480, 300);
    spinner_->setFocus();
}

void First_NC::confirm()
{
    // Must come before value() is read, so that a number still being typed is the one stored.
    spinner_->commit();
    state_.codorg = spinner_->value();
    leave();
}

} // namespace territorial
