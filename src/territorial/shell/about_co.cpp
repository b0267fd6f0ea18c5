/*
 * Puts together a dialog of two tabs, one about the program and its installation, the other a list
 * of literature. All of it happens in the constructor, which copies the values it needs out of
 * State into the widgets; the form keeps no reference to it and does not follow later changes.
 * Widgets are created under the tab or form that will own them and then placed in its layout.
 */
#include "territorial/shell/about_co.h"

#include "territorial/shell/installation.h"

#include "kit/form_helpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

// Word wrap lets the long sentences break to the width of the dialog instead of forcing it wide.
QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Read-only but not disabled, so the user can still select and copy the text.
QLineEdit* shown(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

About_Co::About_Co(const State& state, QWidget* parent)
    : kit::Form(kit::Form::Closable::Yes, parent)
{
    setObjectName(QStringLiteral("About_Co"));
    setWindowTitle(QStringLiteral("Справка"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pages"));

    auto* about = new QWidget(tabs);
    auto* aboutLayout = new QVBoxLayout(about);
    aboutLayout->addWidget(wrapped(QStringLiteral("Компьютерная программа для сбора отчетных форм организаций субъекта РФ и выдачи заключений"), about));
    QLineEdit* territory = shown(QStringLiteral("name_ter"), state.name_ter, about);
    // This line has no label beside it, so the input is given a name; the registration number
    // below gets a label through its form row.
    kit::nameInput(territory, QStringLiteral("Субъект РФ"));
    aboutLayout->addWidget(territory);
    auto* reg = new QFormLayout;
    aboutLayout->addLayout(reg);
    // The number is derived from the organisation code in the state when the dialog opens; it is
    // shown and never stored here.
    kit::addLabelledRow(reg, QStringLiteral("Регистрационный номер"),
        shown(QStringLiteral("registration"), Installation::registrationNumber(state.gccodpr), about));
    aboutLayout->addWidget(wrapped(QStringLiteral("Форма №3-ДОЗ в данной модификации программы приведена в соответствие с требованиями Росстата от  21.09.2006  № 51"), about));
    aboutLayout->addWidget(wrapped(QStringLiteral("Форма №1-ДОЗ в данной модификации программы приведенf в соответствие с требованиями Росстата от 18.11.2005 № 84"), about));
    // Takes up the spare height, so the texts stay together at the top of the tab.
    aboutLayout->addStretch();
    tabs->addTab(about, QStringLiteral("О программе"));

    auto* books = new QWidget(tabs);
    auto* booksLayout = new QVBoxLayout(books);
    const QString references[] = {
        QStringLiteral("1. Методические указания по методам контроля МУК 2.6.1.760-99."),
        QStringLiteral("2. Методические указания по методам контроля МУК 2.6.1.1797-03."),
        QStringLiteral("3. Методические рекомендации № 0100/4484-07-34 от 28.04.2007г."),
        QStringLiteral("4. Методические рекомендации № 0100/1659-07-26 от 16.02.2007г."),
        QStringLiteral("5. ОКПДТР\"общероссийский классификатор профессий рабочих, должностей служащих и тарифных  размеров\" ОК 016-94 с изменениями.")};
    // The entries carry their numbers in the text itself, so one inserted in the middle means
    // renumbering those after it.
    for (const QString& text : references)
        booksLayout->addWidget(wrapped(text, books));
    booksLayout->addStretch();
    tabs->addTab(books, QStringLiteral("Литература"));

    QPushButton* exit = addExitButton(QStringLiteral("В ы х о д"));

    // The layout is installed on the form last, once the tabs and the exit button exist. The tabs
    // fill the width, while the alignment keeps the button at its own size on the right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(560, 360);
}

} // namespace territorial
