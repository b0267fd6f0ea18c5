#include "territorial/form3dose/edt_brft.h"

#include "kit/run_modal.h"
#include "shared/message_boxes.h"
#include "territorial/form3dose/d31.h"
#include "territorial/form3dose/d32.h"
#include "territorial/form3dose/dose_reference.h"
#include "territorial/form3dose/form3_print.h"
#include "territorial/form3dose/inzol.h"
#include "territorial/form3dose/pat2_form.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace territorial {

namespace {

const QString calculatedKind = QStringLiteral("1");
const QString measuredKind = QStringLiteral("2");

} // namespace

EdtBrftForm::EdtBrftForm(State& state, const QString& dbfDir, kit::ReportLibrary& reports, Form3Forms forms,
                         QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reports_(reports)
    , forms_(std::move(forms))
    , tables_(state, dbfDir)
{
    setWindowTitle(QStringLiteral("Заполнение отчетных формы №3-ДОЗ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));

    auto* choice = new QHBoxLayout;
    options_ = new QButtonGroup(this);
    stack_ = new QStackedWidget(this);
    const char16_t* optionCaptions[] = {u"- РАСЧЕТ", u"- ИЗМЕРЕНИЯ", u"- РАДИОНУКЛИД"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(optionCaptions[i]), this);
        option->setObjectName(QStringLiteral("option%1").arg(i + 1));
        options_->addButton(option, i);
        choice->addWidget(option);
    }
    options_->button(0)->setChecked(true);
    layout->addLayout(choice);
    connect(options_, &QButtonGroup::idClicked, stack_, &QStackedWidget::setCurrentIndex);

    const QString tipTail = QStringLiteral(" доз облучения пациентов");
    stack_->addWidget(optionPage(
        QStringLiteral("Заполнение таблиц 1000 и 1100 формы №3-ДОЗ"),
        {addButton(QStringLiteral("patients"), QStringLiteral("П  а  ц  и  е  н  т  ы"), {}, [this] { patients(); }),
         addButton(QStringLiteral("calculated"), QStringLiteral("Рассчитанные дозы облучения пациентов"),
                   QStringLiteral("Ввол/просмотр рассчитанных") + tipTail, [this] { calculated(); })}));
    stack_->addWidget(optionPage(QStringLiteral("Заполнение таблиц 2000 и 2100 формы №3-ДОЗ"),
                                 {addButton(QStringLiteral("measured"), QStringLiteral("Измеренные дозы облучения пациентов"),
                                            QStringLiteral("Ввол/просмотр измеренных") + tipTail, [this] { measured(); })}));
    stack_->addWidget(optionPage(QStringLiteral("Заполнение таблицы 3000 формы №3-ДОЗ"),
                                 {addButton(QStringLiteral("nuclides"), QStringLiteral("Радионуклидные исследования"),
                                            QStringLiteral("Ввол/просмотр измеренных") + tipTail, [this] { nuclides(); })}));
    layout->addWidget(stack_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(addButton(QStringLiteral("reference"), QStringLiteral("Справка"),
                                QStringLiteral("Средние дозы на жителя и пациента"), [this] { reference(); }));
    bottom->addWidget(addButton(QStringLiteral("print"), QStringLiteral("Печать формы №3-ДОЗ"),
                                QStringLiteral("Печать формы №3-ДОЗ"), [this] { print(); }));
    bottom->addStretch();
    bottom->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
    layout->addLayout(bottom);
}

QWidget* EdtBrftForm::optionPage(const QString& label, const QList<QWidget*>& buttons)
{
    auto* page = new QWidget(stack_);
    auto* layout = new QVBoxLayout(page);
    auto* caption = new QLabel(label, page);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    for (QWidget* button : buttons)
        layout->addWidget(button);
    layout->addStretch();
    return page;
}

void EdtBrftForm::dropWhenEmpty(const QString& firstLine, const std::function<bool()>& empty,
                                const std::function<void()>& drop)
{
    if (!state_.glyeare || !empty())
        return;
    shared::SayOk(firstLine, u"", u"Информация НЕ заведена!");
    drop();
}

void EdtBrftForm::patients()
{
    n_form_ = state_.sh_name + state_.gnyearw + QStringLiteral(" год");
    runChild([this] { forms_.pat_2(tables_, state_, n_form_); });
}

void EdtBrftForm::calculated()
{
    c_ri_ = true;
    if (state_.glyeare) {
        if (pager_) {
            pager_ = false;
            shared::SayOk(u"Предварительно рекомендуется заполнить форму \"Пациенты\"!");
        }
        tables_.create(tables_.wrk1, calculatedKind);
        tables_.create(tables_.wrk2, calculatedKind);
    }
    if (!tables_.seek(tables_.wrk1, calculatedKind)) {
        shared::SayOk(u"Информации по данному вопросу в базе данных нет!");
        return;
    }
    editPair(calculatedKind, QStringLiteral(" год.   Рассчитанные дозы и процедуры пациентов"),
             QStringLiteral("Суммарное количество исследований равно 0."), 10);
}

void EdtBrftForm::measured()
{
    c_ri_ = false;
    if (!tables_.seek(tables_.wrk1, measuredKind)) {
        if (!state_.glyeare
            || !shared::SayYN(u"Информации об измеренных дозах облучения в базе НЕТ.", u"Вносить данные в текущем сеансе?")) {
            shared::SayOk(u"Информации по данному вопросу в базе данных НЕТ.");
            return;
        }
        tables_.create(tables_.wrk1, measuredKind);
    }
    // Table 2100 goes with an existing table 2000, on an archived passport too.
    tables_.create(tables_.wrk2, measuredKind);
    editPair(measuredKind, QStringLiteral(" год.   Измеренные дозы и процедуры пациентов"),
             QStringLiteral("Суммарное количество процедур равно 0."), 9);
}

void EdtBrftForm::editPair(const QString& kind, const QString& heading, const QString& emptyLine, int total)
{
    tables_.seek(tables_.wrk1, kind);
    tables_.seek(tables_.wrk2, kind);
    n_form_ = state_.gnyearw + heading;
    runChild([this] { forms_.d31(tables_, state_, c_ri_, n_form_); });
    dropWhenEmpty(
        emptyLine,
        [this, kind, total] {
            return tables_.seek(tables_.wrk1, kind) && tables_.wrk1.number(tables_.cells().count(Form3Cells::totalRow, total)) <= 0;
        },
        [this, kind] {
            tables_.remove(tables_.wrk1, kind);
            tables_.remove(tables_.wrk2, kind);
        });
}

void EdtBrftForm::nuclides()
{
    if (!tables_.seek(tables_.wrk3)) {
        if (!state_.glyeare
            || !shared::SayYN(u"Информации о радионуклидных исследованиях в базе НЕТ.", u"Вносить данные в текущем сеансе?")) {
            shared::SayOk(u"Информации по данному вопросу в базе данных НЕТ.");
            return;
        }
        tables_.create(tables_.wrk3);
    }
    runChild([this] { forms_.d33(tables_, state_); });
    dropWhenEmpty(
        QStringLiteral("Суммарное количество исследований равно 0."),
        [this] { return tables_.seek(tables_.wrk3) && tables_.wrk3.number(Form3Cells::nuclide(10, 6)) <= 0; },
        [this] { tables_.remove(tables_.wrk3); });
}

void EdtBrftForm::reference()
{
    runChild([this] { forms_.reference(tables_, state_); });
}

void EdtBrftForm::print()
{
    printForm3(tables_, state_, reports_);
}

void EdtBrftForm::onLeave()
{
    c_ri_ = false;
    if (state_.glyeare)
        inzol(tables_);
}

void edt_brft(State& state, const QString& dbfDir, kit::ReportLibrary& reports)
{
    EdtBrftForm form(state, dbfDir, reports, form3Forms(reports));
    kit::runModal(form);
}

Form3Forms form3Forms(kit::ReportLibrary& reports)
{
    Form3Forms forms;
    forms.pat_2 = [](Form3Tables& tables, State& state, const QString& n_form) { pat_2(tables, state, n_form); };
    forms.d31 = [&reports](Form3Tables& tables, State& state, bool c_ri, const QString& n_form) {
        d31(tables, state, c_ri, n_form, reports);
    };
    forms.d33 = [&reports](Form3Tables& tables, State& state) { d32(tables, state, reports); };
    forms.reference = [&reports](Form3Tables& tables, State& state) { doseReference(tables, state, reports); };
    return forms;
}

} // namespace territorial
