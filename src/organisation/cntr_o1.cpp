#include "organisation/cntr_o1.h"

#include "organisation/org_register.h"
#include "organisation/state.h"

#include "shared/message_boxes.h"

#include "kit/form_helpers.h"
#include "kit/print_job.h"
#include "kit/run_modal.h"

#include "dbf/table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace organisation {

namespace {

using Check = YearChecks::Check;

} // namespace

Cntr_o1::Cntr_o1(const State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports, QWidget* parent)
    : kit::Form(Closable::Yes, parent)
    , state_(state)
    , reg_(reg)
    , common_(common)
    , reports_(reports)
{
    setObjectName(QStringLiteral("cntr_o1"));
    setWindowTitle(QStringLiteral("Проверка информации в объектовом банке данных"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Перед проверкой информации в объектовом банке данных "), this));
    layout->addWidget(new QLabel(QStringLiteral("обязательно  проведите  \"Коррекцию  информации  в  БД\""), this));

    const struct {
        Check check;
        QString caption;
    } buttons[] = {
        {Check::Okpo, QStringLiteral("Проверка кода   ОКПО   организаций")},
        {Check::StaffNumbers, QStringLiteral("Проверка номеров ГПС у персонала")},
        {Check::ProfessionCodes, QStringLiteral("Проверка кодов профессий (должностей)")},
        {Check::LowDoses, QStringLiteral("Проверка величин доз у персонала (0-0.04) мЗв")},
        {Check::StaffWithoutDose, QStringLiteral("Проверка на отсутствие дозы у персонала (-1) ")},
        {Check::CitizenNumbers, QStringLiteral("Проверка номеров ГПС у персонала")},
        {Check::CitizensWithoutDose, QStringLiteral("Проверка на отсутствие дозы  (-1) ")},
    };
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int line = 0;
    for (const auto& b : buttons) {
        if (b.check == Check::StaffNumbers)
            grid->addWidget(new QLabel(QStringLiteral("Форма №1-ДОЗ"), this), line++, 0);
        if (b.check == Check::CitizenNumbers)
            grid->addWidget(new QLabel(QStringLiteral("Форма №2-ДОЗ"), this), line++, 0);
        const QString n = QString::number(int(b.check));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("num_org") + n);
        box->setReadOnly(true);
        box->setMaximumWidth(90);
        kit::nameInput(box, QStringLiteral("Проверено"));
        progress_.append(box);
        const Check check = b.check;
        grid->addWidget(addButton(QStringLiteral("check") + n, b.caption, {}, [this, check] { runCheck(check); }), line, 0);
        grid->addWidget(box, line++, 1);
    }
    layout->addWidget(addExitButton(QStringLiteral("В    ы    х    о   д")));
}

void Cntr_o1::runCheck(Check check)
{
    QLineEdit* box = progress_.at(int(check) - 1);
    YearChecks checks(reg_.dbfDir(), state_.gnyearw, reg_, common_);
    const int found = checks.run(check, [box](int examined) {
        box->setText(QString::number(examined));
        if (examined % 512 == 0)
            box->repaint();
    });
    const auto answer = [&] {
        if (found == 0) {
            shared::sayOkLines(YearChecks::noFinding(check));
            return;
        }
        const QStringList q = YearChecks::question(check);
        if (!shared::SayYN(q.at(0), q.at(1), q.at(2)))
            return;
        kit::PrintJob(reports_)
            .table(QStringLiteral("wrk01"),
                [this](dbf::Table& wrk01) {
                    wrk01.append({{QStringLiteral("year"), state_.gnyearw}, {QStringLiteral("s_name"), state_.name_ter}});
                })
            .run(YearChecks::templateName(check));
    };
    if (check == Check::Okpo)
        runChild(answer);
    else
        answer();
}

void runYearChecks(State& state, OrgRegister& reg, dbf::Table& common, kit::ReportLibrary& reports)
{
    {
        Cntr_o1 form(state, reg, common, reports);
        kit::runModal(form);
    }
    reg.setYear(state.gnyearw);
    if (reg.count() > 0)
        state.sh_name = reg.shortName() + u' '; // the register comes back on it
}

} // namespace organisation
