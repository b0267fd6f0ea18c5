#include "territorial/form3dose_earlier/f3_old.h"

#include "kit/field_binder.h"
#include "kit/form_helpers.h"
#include "kit/keep_values.h"
#include "kit/number_edit.h"
#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose_earlier/br_dos3.h"
#include "territorial/form3dose_earlier/calkr.h"
#include "territorial/form3dose_earlier/f3_info.h"
#include "territorial/form3dose_earlier/f3_old_print.h"
#include "territorial/form3dose_earlier/patient_form.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

F3OldForm::F3OldForm(State& state, const QString& dbfDir, kit::ReportLibrary& reports, F3OldForms forms,
                     QWidget* parent)
    : kit::Form(Closable::No, parent)
    , state_(state)
    , reports_(reports)
    , forms_(std::move(forms))
    , tables_(state, dbfDir)
{
    setWindowTitle(QStringLiteral("Составление/просмотр формы №3-ДОЗ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("[  Количество  ]"), this), 0, 0, 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("[  Пациенты  ]"), this), 0, 2, Qt::AlignCenter);
    binder_ = new kit::FieldBinder(tables_.people, this);
    const char16_t* labels[] = {u"человек на территории", u"пациентов"};
    const char* fields[] = {"human", "patient1"};
    for (int i = 0; i < 2; ++i) {
        auto* box = new kit::NumberEdit(10, 0, this);
        box->setObjectName(QString::fromLatin1(fields[i]));
        kit::sizeForField(box, 10);
        binder_->bind(box, QString::fromLatin1(fields[i]));
        grid->addWidget(box, i + 1, 0);
        grid->addWidget(kit::labelFor(QString::fromUtf16(labels[i]), box, this), i + 1, 1);
    }
    grid->addWidget(addButton(QStringLiteral("children"), QStringLiteral("Дети 0 - 14 лет"), {}, [this] { children(); }), 1, 2);
    grid->addWidget(addButton(QStringLiteral("adults"), QStringLiteral("Взрослые > 14 лет"), {}, [this] { adults(); }), 2, 2);

    layout->addWidget(addButton(QStringLiteral("calculated"), QStringLiteral("Рассчитанные дозы облучения пациентов"),
                                QStringLiteral("Ввол/просмотр рассчитанных доз облучения пациентов"), [this] { calculated(); }));
    layout->addWidget(addButton(QStringLiteral("measured"), QStringLiteral("Измеренные дозы облучения пациентов"),
                                QStringLiteral("Ввол/просмотр измеренных доз облучения пациентов"), [this] { measured(); }));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addButton(QStringLiteral("reference"), QStringLiteral("Справка"),
                                QStringLiteral("Средние дозы на жителя и пациента"), [this] { reference(); }));
    bottom->addWidget(addButton(QStringLiteral("print"), QStringLiteral("Печать"), QStringLiteral("Печать формы №3-ДОЗ"),
                                [this] { print(); }));
    QPushButton* removal = addButton(QStringLiteral("remove"), QStringLiteral("Удаление"),
                                     QStringLiteral("Удаление информации о форме №3-ДОЗ из БД"), [this] { remove(); });
    bottom->addWidget(removal);
    bottom->addStretch();
    bottom->addWidget(addExitButton(QStringLiteral("В  ы  х  о  д")));
    layout->addLayout(bottom);

    binder_->load();
    binder_->setEditable(state_.glyeare);
    removal->setVisible(state_.glyeare);
    if (state_.glyeare) {
        butt_r_ = true;
        calkr(tables_);
    }
}

void F3OldForm::worksheet(const QString& g_age, const QString& s_age)
{
    runChild([&] { forms_.patient(tables_, state_, g_age, s_age); });
}

void F3OldForm::children()
{
    worksheet(QStringLiteral("1"), QStringLiteral("   ( дети 0 - 14 лет )"));
}

void F3OldForm::adults()
{
    worksheet(QStringLiteral("2"), QStringLiteral("   ( взрослые > 14 лет )"));
}

void F3OldForm::calculated()
{
    if (state_.glyeare && butt_r_) {
        butt_r_ = false;
        shared::SayOk(u"Предварительно рекомендуется заполнить форму \"Пациенты\"!");
    }
    if (!tables_.seekRow(QStringLiteral("10"))) {
        shared::SayOk(u"Информации по данному вопросу в базе данных нет!");
        return;
    }
    runChild([this] { forms_.br_dos3(tables_, state_, QStringLiteral("(рассчитанные дозы)    все пациенты")); });
}

void F3OldForm::measured()
{
    kit::KeepValues keep(state_.gcstrf);
    state_.gcstrf = tables_.key() + u'2';
    if (!tables_.seekRow(QStringLiteral("2"))) {
        if (!state_.glyeare
            || !shared::SayYN(u"Информации об измеренных дозах облучения в базе НЕТ.", u"Вносить данные в текущем сеансе?")) {
            shared::SayOk(u"Информации по данному вопросу в базе данных НЕТ.");
            return;
        }
        tables_.appendRow(QStringLiteral("2"), QStringLiteral("0"));
    }
    runChild([this] { forms_.br_dos3(tables_, state_, QStringLiteral("(измеренные дозы)  ")); });
}

void F3OldForm::reference()
{
    const bool found = tables_.seekPeople();
    const double human = found ? tables_.people.number(u"human") : 0;
    const double patients = found ? tables_.people.number(u"patient1") + tables_.people.number(u"patient2") : 0;
    if (human == 0 && patients == 0) {
        shared::SayOk(u"Для получения справки нужно указать:", u"", u"Число жителей и/или число пациентов.");
        return;
    }
    runChild([this] { forms_.f3_info(tables_, state_); });
}

void F3OldForm::print()
{
    printF3Old(tables_, state_, reports_);
}

void F3OldForm::remove()
{
    runChild([this] {
        if (!state_.glyeare || !shared::SayYN(u"Вы действительно хотите удалить из БД форму №3-ДОЗ?"))
            return;
        while (tables_.wrk1.seek(tables_.key()))
            tables_.wrk1.deleteRow();
    });
}

void F3OldForm::onLeave()
{
    if (state_.glyeare)
        inzol(tables_);
}

void F3_Old(State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    F3OldForm form(state, dbfDir, reports, f3OldForms());
    kit::runModal(form);
}

F3OldForms f3OldForms()
{
    F3OldForms forms;
    forms.patient = [](F3OldTables& tables, State& state, const QString& g_age, const QString& s_age) {
        patient(tables, state, g_age, s_age);
    };
    forms.br_dos3 = [](F3OldTables& tables, State& state, const QString& nam_d) {
        br_dos3(tables.wrk1, &tables.dos3_m, state, nam_d);
    };
    forms.f3_info = [](F3OldTables& tables, State& state) { f3_info(tables, state); };
    return forms;
}

} // namespace territorial
