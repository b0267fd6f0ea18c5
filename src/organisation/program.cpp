#include "organisation/program.h"

#include "organisation/a_menupr.h"
#include "organisation/catalogue.h"
#include "organisation/integrity_check.h"
#include "organisation/reg_st2.h"

#include "shared/a_index.h"
#include "shared/end_prg.h"
#include "shared/message_boxes.h"
#include "shared/program_start.h"

#include "kit/guard.h"
#include "kit/pick_list.h"
#include "kit/status_bar_off.h"
#include "kit/work_form.h"


#include <QStatusBar>

namespace organisation {

const shared::ProgramIdentity& identity()
{
    static const shared::ProgramIdentity id{
        .programType = QStringLiteral("QX-12"),
        .version = QStringLiteral("3.45"),
        .caption = QStringLiteral("ЩЭ-12 (Составление отчетных форм №1-ДОЗ и №2-ДОЗ для организаций РФ) версия 3.45   от   08.02.2009"),
        .background = QColor(0x4a, 0x76, 0x6e),
    };
    return id;
}

void stampServ(const QString& dbfFolder)
{
    shared::stampServ(dbfFolder, identity());
}

QString Program::caption()
{
    return identity().caption;
}

QColor Program::background()
{
    return identity().background;
}

Program::Program(QString root)
    : folder_(std::move(root))
    , reports_(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); })
    , loop_(state_.gnfin)
    , window_(std::make_unique<shared::MainWindow>(identity()))
{
    reg_st1 = [this](const QList<Installation::Subject>& subjects, State& state) {
        kit::PickList form({.objectName = QStringLiteral("reg_st1"),
                               .caption = QStringLiteral("Регистрация программы (1-й этап)"),
                               .codeHeader = QStringLiteral("Код"),
                               .nameHeader = QStringLiteral("Субъект/структура    РФ"),
                               .hint = QStringLiteral("Выберите нужное и щелкните по кнопке"),
                               .buttonTip = QStringLiteral("Выбор субъекта РФ")},
            subjects,
            [&state](const kit::PickList::Row& row) {
                state.gccodt = row.first;
                state.name_ter = row.second;
            },
            window_.get());
        form.exec();
    };
    reg_st2 = [this](State& state) {
        Reg_st2 form(state, window_.get());
        form.exec();
    };
}

Program::~Program() = default;

void Program::start()
{
    const shared::ProgramStart steps{
        .identity = identity(),
        .catalogue = catalogueName(),
        .failure = {.missing = &IntegrityCheck::missingTable, .damaged = &IntegrityCheck::damagedFile},
        .startTables = {QStringLiteral("serv"), QStringLiteral("serv_c")},
        .stamp = shared::StampServ::beforeInstallation,
        .publish = [this] { Pr_Publ(state_); },
        .installation = [this] { Installation::a_Start(state_, dbf(), reg_st1, reg_st2); },
        .settings = [this] { state_.str_newo.clear(); },
        .check =
            [this](const QStringList& startFailure) {
                const kit::StatusBarOff off(window_->statusBar());
                kit::WorkForm form(QStringLiteral("a_Init"), QStringLiteral("Проверка целостности информации в объектовом банке данных"),
                    {QStringLiteral("Пожалуйста,  подождите!")},
                    [this, &startFailure] {
                        state_.gm3 = state_.gm11 = true; // whatever stops the check blocks the menu
                        IntegrityCheck::a_Init(state_, dbf(), startFailure);
                    },
                    window_.get());
                form.exec();
            },
        .passed = [this] { return !state_.gm3; },
        .afterPassedCheck = {},
    };
    steps.run(folder_, reports_, *window_, state_.gnfin);
}

void Program::preparePass(int code)
{
    if (code == 1) {
        run([this] { shared::a_Index(dbf(), catalogueName(), window_->statusBar()); });
        state_.gm3 = state_.gm11 = false;
    } else if (code == 2) {
        state_.gm3 = state_.gm11 = false;
    }
    a_MenuPr(*this);
}

void Program::MainO1()
{
    start();
    kit::runToTheEnd(loop_, *window_, [this](int code) { preparePass(code); });
}

void Program::EndPRG(int code)
{
    shared::EndPRG(loop_, code);
}

void Program::run(const std::function<void()>& action)
{
    kit::runGuarded(action);
}

} // namespace organisation
