/*
 * Lets the user pick a year among the archived passports. The constructor reads the years from
 * common_t and fills the form; br_arcd() runs it and reports how it ended. The chosen year travels
 * back through gnyearw in the state, while the return value says whether to use it: true means the
 * user left without choosing.
 */
#include "territorial/shell/register/br_arcd.h"

#include "dbf/table.h"
#include "kit/form_helpers.h"
#include "kit/status_bar_off.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

BrArcdForm::BrArcdForm(State& state, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
{
    setWindowTitle(QStringLiteral("Просмотр  паспортов  из  архива"));
    state_.glyeare = false;

    QStringList years;
    {
        // The table lives in this block only, so it is gone before the form is shown; the box
        // works on the copied list.
        dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, u"common_t"));
        t.openIndex(shared::Catalogue::indexFile(dbfDir, u"common_t"), QStringLiteral("year"));
        t.setFilter([](const dbf::Table& row) { return row.logical(u"arch"); });
        for (bool ok = t.first(); ok; ok = t.next())
            years << t.trimmedText(u"year");
    }

    auto* layout = new QVBoxLayout(this);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("year"));
    year_->addItems(years);
    // Preselects the last year in index order: three years give index 2. With no archived
    // passports the index is -1, which leaves the box without a selection.
    year_->setCurrentIndex(int(years.size()) - 1);
    layout->addWidget(kit::labelFor(QStringLiteral("Укажите год паспорта для просмотра."), year_, this));
    layout->addWidget(year_);
    auto* territory = new QLineEdit(state_.name_ter, this);
    territory->setObjectName(QStringLiteral("name_ter"));
    territory->setReadOnly(true);
    kit::nameInput(territory, QStringLiteral("Субъект РФ"));
    layout->addWidget(territory);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton* view = addButton(QStringLiteral("view"), QStringLiteral("П р о с м о т р"), QStringLiteral("Закрытие формы"), [this] {
        // l_exit_ starts as true, so this button is the one way to report a choice; both values
        // are set before leave() ends the form.
        state_.gnyearw = year_->currentText();
        l_exit_ = false;
        leave();
    });
    QPushButton* exit = addExitButton(QStringLiteral("В   ы   х   о   д"));
    exit->setToolTip(QStringLiteral("Закрытие формы"));
    buttons->addWidget(view);
    buttons->addWidget(exit);
}

bool br_arcd(State& state, const QString& dbfDir, QStatusBar* statusBar)
{
    const kit::StatusBarOff statusOff(statusBar);
    BrArcdForm form(state, dbfDir);
    form.exec();
    return form.l_exit();
}

} // namespace territorial
