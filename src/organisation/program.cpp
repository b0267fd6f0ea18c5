#include "organisation/program.h"

#include "organisation/a_menupr.h"
#include "organisation/catalogue.h"
#include "organisation/integrity_check.h"
#include "organisation/reg_st2.h"

#include "shared/a_index.h"
#include "shared/end_prg.h"
#include "shared/settle_journal.h"
#include "shared/start_failure.h"
#include "shared/unfinished_appends.h"
#include "shared/message_boxes.h"

#include "kit/guard.h"
#include "kit/pick_list.h"
#include "kit/status_bar_off.h"
#include "kit/work_form.h"

#include "dbf/error.h"
#include "dbf/table.h"

#include <QFileInfo>
#include <QStatusBar>

namespace organisation {

void stampServ(const QString& dbfFolder)
{
    dbf::Table serv = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"serv"));
    if (!serv.first())
        serv.appendBlank();
    serv.setValue(u"ver", QStringLiteral("3.45"));
    serv.setValue(u"prg_n", QStringLiteral("QX-12"));
    serv.close();
}

QString Program::caption()
{
    return QStringLiteral("ЩЭ-12 (Составление отчетных форм №1-ДОЗ и №2-ДОЗ для организаций РФ) версия 3.45   от   08.02.2009");
}

QColor Program::background()
{
    return QColor(0x4a, 0x76, 0x6e);
}

Program::Program(QString root)
    : folder_(std::move(root))
    , reports_(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); })
    , loop_(state_.gnfin)
    , window_(std::make_unique<kit::ProgramWindow>(QStringLiteral("QX-12"), caption(), background()))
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
    // An interrupted operation that could not be settled blocks the menu, and no table is checked or written.
    const QStringList unsettled = shared::settleJournal(folder_);
    // A row a kill left uncounted is cut back, so the check does not take it for damage.
    if (unsettled.isEmpty())
        shared::settleUnfinishedAppends(folder_, catalogueName());
    Pr_Publ(state_);
    // The tables the start needs before the check; a fault in them is reported
    // by the check and leaves the menu blocked.
    const shared::StartFailure failure{.missing = &IntegrityCheck::missingTable, .damaged = &IntegrityCheck::damagedFile};
    const QStringList startFailure = !unsettled.isEmpty() ? unsettled : failure.of(dbf(), {QStringLiteral("serv"), QStringLiteral("serv_c")}, [this] {
        stampServ(dbf());
        Installation::a_Start(state_, dbf(), reg_st1, reg_st2);
    });
    reports_.bind(); // nothing is shown when the library is not there
    state_.str_newo.clear();
    window_->show();

    const kit::StatusBarOff off(window_->statusBar());
    kit::WorkForm form(QStringLiteral("a_Init"), QStringLiteral("Проверка целостности информации в объектовом банке данных"),
        {QStringLiteral("Пожалуйста,  подождите!")},
        [this, &startFailure] {
            state_.gm3 = state_.gm11 = true; // whatever stops the check blocks the menu
            IntegrityCheck::a_Init(state_, dbf(), startFailure);
        },
        window_.get());
    form.exec();
    state_.gnfin = 3;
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
