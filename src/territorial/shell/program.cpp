/*
 * Ties the state, folder, reports, window and start loop into one running program. MainCo() calls
 * start(), which hands the shared start sequence its steps as callbacks, and then enters the loop,
 * which calls preparePass() with a code for each pass. The steps and forms pass their results to
 * each other through state_.
 */
#include "territorial/shell/program.h"

#include "territorial/shell/a_menud.h"
#include "territorial/shell/f_initd.h"
#include "territorial/shell/first_in.h"
#include "territorial/shell/first_nc.h"
#include "territorial/shell/integrity_check.h"
#include "territorial/shell/main_window.h"
#include "territorial/shell/start_tables.h"

#include "shared/a_index.h"
#include "territorial/shell/catalogue.h"
#include "shared/end_prg.h"
#include "shared/message_boxes.h"
#include "shared/program_start.h"

#include "kit/guard.h"

#include <QStatusBar>

namespace territorial {

// Members are built in the order of the header: folder_ has to precede reports_ and state_ has to
// precede loop_, which are constructed from them.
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

// Defined here because the header only declares MainWindow, and unique_ptr needs the complete type
// to delete it.
Program::~Program() = default;

void Program::start()
{
    // The callbacks capture this and read state_ when they are called, so passed sees gm3 as it
    // stands after the check form.
    const shared::ProgramStart steps{
        .identity = identity(),
        .catalogue = catalogueName(),
        .failure = {.missing = &IntegrityCheck::missingFile, .damaged = &IntegrityCheck::damagedFile},
        .startTables = {QStringLiteral("serv_C"), QStringLiteral("serv")},
        .stamp = shared::StampServ::afterInstallation,
        .publish = [this] { Pr_Publ(state_); },
        .installation = [this] { Installation::a_StrtC(state_, dbf(), first_In, first_NC); },
        .settings =
            [this] {
                state_.gcwhat = QStringLiteral("c");
                state_.gm11 = false;
                state_.str_newo.clear();
                state_.copy_pco = true;
            },
        .check =
            [this](const QStringList& startFailure) {
                F_InitD form(state_, dbf(), startFailure, window_->statusBar(), window_.get());
                form.exec();
            },
        .passed = [this] { return !state_.gm3; },
        .afterPassedCheck = [this] { StartTables::clearCopyFlags(dbf()); },
    };
    steps.run(folder_, reports_, *window_, state_.gnfin);
}

void Program::preparePass(int code)
{
    // Code 1 reindexes under the guard, so a table error does not stop the reset or the menu; with
    // another code the state is kept and the menu alone is rebuilt.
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
