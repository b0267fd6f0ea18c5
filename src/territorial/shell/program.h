#pragma once

#include "territorial/shell/installation.h"
#include "territorial/shell/state.h"

#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "kit/start_loop.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace territorial {

class MainWindow;
class OrgRegister;

// The territorial program: its state, its main window and its start loop.
class Program {
public:
    // The passport hub on the working passport, which the register opens. It lives
    // in the libraries above the shell: main passes territorial::openHub of the
    // program's wiring (territorial/wiring). Tests of the shell alone, which never
    // open the hub, leave it out.
    using OpenHub = std::function<void(Program&, State&, OrgRegister&)>;

    // root: the program folder (with dbf, tmp, archive, wrk).
    explicit Program(QString root, OpenHub openHub = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    State& state() { return state_; }
    const State& state() const { return state_; }
    MainWindow& window() { return *window_; }
    QString root() const { return folder_.root(); }
    const kit::ProgramFolder& folder() const { return folder_; }
    QString dbf() const { return folder_.dbf(); }
    const OpenHub& openHub() const { return openHub_; }
    // The report library, bound at start when its file is in dbf; every print goes through it.
    kit::ReportLibrary& reports() { return reports_; }

    // 0_MainCo: starts, runs the start loop until a wait is ended with 0, and
    // closes the main window.
    void MainCo();

    // The start without the loop (steps 1 to 12), for MainCo and for tests.
    void start();
    // One pass of the start loop before its wait: on code 1 reindex and reset,
    // then build the menu.
    void preparePass(int code);

    // The start loop, for shared::EndPRG.
    kit::StartLoop& loop() { return loop_; }
    // shared::EndPRG on this program's loop.
    void EndPRG(int code);

    // Runs one user action through the guard: nothing it throws reaches the
    // event loop; a table error is shown with the file it names.
    void run(const std::function<void()>& action);

    // The forms of the first start (First_In, First_NC); tests may replace them.
    Installation::ChooseSubject first_In;
    Installation::ChooseDistrict first_NC;

private:
    kit::ProgramFolder folder_;
    OpenHub openHub_;
    State state_;
    kit::ReportLibrary reports_;
    kit::StartLoop loop_;
    std::unique_ptr<MainWindow> window_;
};

} // namespace territorial
