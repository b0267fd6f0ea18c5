#include "organisation/org_n12.h"

#include "organisation/catalogue.h"
#include "organisation/org_br12.h"

#include "kit/program_folder.h"
#include "organisation/org_edt.h"
#include "organisation/organisation_rows.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"

#include "kit/form_helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace organisation {

void Org_N12(State& state, const kit::ProgramFolder& folder, kit::ReportLibrary& reports)
{
    const QString dbfDir = folder.dbf();
    bool created = false;
    {
        dbf::Table common = catalogueOf(dbfDir).openTable(u"common");
        Org_n12 form(state, common, dbfDir);
        form.exec();
        created = form.created();
        if (created) {
            state.name_w1 = state.gnyearw + QStringLiteral(" год");
            Org_edt card(state, common, dbfDir);
            card.exec();
        }
        common.close();
    }
    if (created)
        Org_Br12(state, folder, reports);
    state.str_newo.clear();
}

Org_n12::Org_n12(State& state, dbf::Table& common, const QString& dbfDir, QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , common_(common)
    , dbfDir_(dbfDir)
{
    setObjectName(QStringLiteral("org_n12"));
    setWindowTitle(QStringLiteral("Начальный ввод организации"));
    state_.gnfin = 0;

    auto* grid = new QGridLayout(this);
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("year"));
    year_->addItems({QString::number(state.gncurryear - 1), QString::number(state.gncurryear)});
    year_->setCurrentIndex(0);
    grid->addWidget(kit::labelFor(QStringLiteral("Отчетный год составления отчетных форм"), year_, this), 0, 0);
    grid->addWidget(year_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Проводит ли организация рентгенорадиологические "), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("исследования пациентов?"), this), 2, 0, 1, 2);
    medical_ = new QRadioButton(QStringLiteral("ДА (медики)"), this);
    medical_->setObjectName(QStringLiteral("medical"));
    medical_->setChecked(true);
    auto* other = new QRadioButton(QStringLiteral("НЕТ"), this);
    other->setObjectName(QStringLiteral("other"));
    auto* kind = new QButtonGroup(this);
    kind->addButton(medical_);
    kind->addButton(other);
    grid->addWidget(medical_, 3, 0);
    grid->addWidget(other, 3, 1);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("s_name"));
    name_->setMaxLength(60);
    grid->addWidget(kit::labelFor(QStringLiteral("Краткое наименование организации"), name_, this), 4, 0);
    grid->addWidget(name_, 4, 1);
    grid->addWidget(addButton(QStringLiteral("enter"), QStringLiteral("В    в    о    д"), QString(), [this] { enter(); }), 5, 0);
    grid->addWidget(addButton(QStringLiteral("cancel"), QStringLiteral("Отмена"), QString(), [this] { leave(); }), 5, 1);
    resize(560, 220);
    name_->setFocus();
}

void Org_n12::enter()
{
    const QString shortName = name_->text().trimmed();
    if (shortName.isEmpty()) {
        shared::SayOk(u"Не введено краткое наименование организации!", u"", u"        Информация НЕ заведена!");
        leave();
        return;
    }
    const QString year = year_->currentText();
    const QString type = medical_->isChecked() ? QStringLiteral("m") : QStringLiteral("c");
    const std::optional<QString> cod = nextCode(common_, year, type, state_.gccodpr);
    if (!cod) {
        sayNoCodeLeft(year);
        leave();
        return;
    }
    createOrganisation(dbfDir_, common_, year, *cod, type, shortName);
    state_.gnyearw = year;
    state_.gcstrf = year + *cod;
    state_.gctype = type;
    state_.glarch = false;
    state_.glyeare = true;
    state_.gnfin = 2;
    state_.str_newo = (year + shortName + u' ').left(60);
    created_ = true;
    leave();
}

void Org_n12::done(int result)
{
    const bool first = !closed_;
    closed_ = true;
    kit::Form::done(result);
    if (first && created_)
        shared::SayOk(QStringLiteral("Заведены отчетные формы  на ") + year_->currentText() + QStringLiteral("  год!"));
}

} // namespace organisation
