#include "territorial/shell/program.h"

#include "territorial/shell/a_menud.h"
#include "territorial/shell/f_initd.h"
#include "territorial/shell/first_in.h"
#include "territorial/shell/first_nc.h"
#include "territorial/shell/integrity_check.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/start_tables.h"

#include "shared/a_index.h"
#include "shared/catalogue.h"
#include "territorial/shell/catalogue.h"
#include "shared/end_prg.h"
#include "shared/settle_journal.h"
#include "shared/start_failure.h"
#include "shared/unfinished_appends.h"
#include "shared/message_boxes.h"

#include "kit/guard.h"

#include "dbf/error.h"

#include <QFileInfo>
#include <QStatusBar>

namespace territorial {

Program::Program(QString root, OpenHub openHub)
    : folder_(std::move(root))
    , openHub_(std::move(openHub))
    , reports_(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); })
    , loop_(state_.gnfin)
    , window_(std::make_unique<MainWindow>())
{
    first_In = [this](const QList<Subject>& subjects, State& state) {
        First_In form(subjects, state, window_.get());
        form.exec();
    };
    first_NC = [this](State& state) {
        First_NC form(state, window_.get());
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

    // The two tables the start needs before the check; a fault in them is
    // reported by the check and leaves the program at its service pad.
    const shared::StartFailure failure{.missing = &IntegrityCheck::missingFile, .damaged = &IntegrityCheck::damagedFile};
    const QStringList startFailure = !unsettled.isEmpty() ? unsettled : failure.of(dbf(), {QStringLiteral("serv_C"), QStringLiteral("serv")}, [this] {
        Installation::a_StrtC(state_, dbf(), first_In, first_NC);
        StartTables::stampServ(dbf());
    });
    state_.gcwhat = QStringLiteral("c");
    state_.gm11 = false;
    reports_.bind(); // nothing is shown when the library is not there
    state_.str_newo.clear();
    state_.copy_pco = true;

    window_->show();

    F_InitD form(state_, dbf(), startFailure, window_->statusBar(), window_.get());
    form.exec();

    if (unsettled.isEmpty())
        run([this] { StartTables::clearCopyFlags(dbf()); });
    state_.gnfin = 3;
}

void Program::preparePass(int code)
{
    if (code == 1) {
        run([this] { shared::a_Index(dbf(), catalogueName(), window_->statusBar()); });
        Init_vD(state_);
    }
    a_MenuD(*this);
}

void Program::MainCo()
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

} // namespace territorial
