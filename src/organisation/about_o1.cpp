#include "organisation/about_o1.h"

#include "organisation/installation.h"

#include "kit/form_helpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace organisation {

About_o1::About_o1(const State& state, QWidget* parent)
    : kit::Form(kit::Form::Closable::Yes, parent)
{
    setObjectName(QStringLiteral("about_o1"));
    setWindowTitle(QStringLiteral("Справка"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pages"));
    auto* about = new QWidget(tabs);
    auto* aboutLayout = new QVBoxLayout(about);
    auto* purpose = new QLabel(QStringLiteral("Компьютерная программа для составления отчетных форм №1-ДОЗ и №2-ДОЗ организаций РФ"), about);
    purpose->setWordWrap(true);
    aboutLayout->addWidget(purpose);
    auto* territory = new QLineEdit(state.name_ter, about);
    territory->setObjectName(QStringLiteral("name_ter"));
    territory->setReadOnly(true);
    kit::nameInput(territory, QStringLiteral("Субъект РФ"));
    aboutLayout->addWidget(territory);
    auto* reg = new QFormLayout;
    aboutLayout->addLayout(reg);
    auto* number = new QLineEdit(Installation::registrationNumber(state.gccodpr, QStringLiteral("---")), about);
    number->setObjectName(QStringLiteral("registration"));
    number->setReadOnly(true);
    kit::addLabelledRow(reg, QStringLiteral("Регистрационный номер"), number);
    aboutLayout->addStretch();
    tabs->addTab(about, QStringLiteral("О программе"));

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(520, 300);
}

} // namespace organisation
