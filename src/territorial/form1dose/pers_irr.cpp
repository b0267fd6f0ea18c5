#include "territorial/form1dose/pers_irr.h"

#include "kit/run_modal.h"
#include "territorial/form1dose/cal_dose.h"
#include "territorial/form1dose/f1_print.h"
#include "territorial/form1dose/idk_list.h"
#include "territorial/form1dose/pers_br.h"
#include "territorial/form1dose/pers_per.h"
#include "territorial/form1dose/pers_str.h"
#include "territorial/passport/section_widgets.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace territorial {

PersIrr::PersIrr(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QStatusBar* statusBar,
                 QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , dbfDir_(dbfDir)
    , reports_(reports)
    , statusBar_(statusBar)
{
    setWindowTitle(QStringLiteral("Облучение персонала"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headingLine(state_.name_w1, this));
    layout->addWidget(new QLabel(QStringLiteral("Заполнение необходимо начинать с номера 1 и идти по порядку."), this));

    struct Step {
        const char* name;
        const char16_t* caption;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"pers_per", u"1. Периодичность контроля", [this] { Pers_Per(state_, dbfDir_); }},
        {"pers_str", u"2. Структура контроля с расчетом доз", [this] { Pers_Str(state_, dbfDir_); }},
        {"pers_br", u"3. Список персонала",
         [this] {
             Pers_Br(state_, dbfDir_, state_.new_f ? StaffLayout::Current : StaffLayout::Earlier, reports_,
                     statusBar_);
         }},
        {"idk_ext", u"4.1 Дозы по ИДК внешнего облучения", [this] { IDK(state_, dbfDir_, QStringLiteral("1"), statusBar_); }},
        {"idk_int", u"4.2 Дозы по ИДК внутреннего облучения", [this] { IDK(state_, dbfDir_, QStringLiteral("2"), statusBar_); }},
        {"cal_dose", u"5. Эффективные и эквивалентные дозы", [this] { Cal_Dose(state_, dbfDir_, statusBar_); }},
        {"print", u"Печать формы №1-ДОЗ",
         [this] {
             if (reports_)
                 f1pr(state_, dbfDir_, *reports_, state_.new_f ? StaffLayout::Current : StaffLayout::Earlier);
         }},
    };
    for (const Step& step : steps) {
        const std::function<void()> run = step.run;
        layout->addWidget(addButton(QString::fromLatin1(step.name), QString::fromUtf16(step.caption), {},
                                    [this, run] { runChild(run); }));
    }
    layout->addWidget(addExitButton(QStringLiteral("В ы х о д")), 0, Qt::AlignRight);
}

void Pers_Irr(State& state, const QString& dbfDir, kit::ReportLibrary* reports, QStatusBar* statusBar)
{
    PersIrr form(state, dbfDir, reports, statusBar);
    kit::runModal(form);
}

} // namespace territorial
