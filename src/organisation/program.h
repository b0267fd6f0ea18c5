#pragma once

#include "organisation/installation.h"
#include "organisation/state.h"

#include "shared/program_start.h"

#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "kit/start_loop.h"

#include <functional>
#include <memory>

namespace organisation {

// The organisation program QX-12: its state, main window and start loop.
class Program {
public:
    explicit Program(QString root);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    State& state() { return state_; }
    shared::MainWindow& window() { return *window_; }
    const kit::ProgramFolder& folder() const { return folder_; }
    QString dbf() const { return folder_.dbf(); }
    kit::ReportLibrary& reports() { return reports_; }
    kit::StartLoop& loop() { return loop_; }

    static QString caption();
    static QColor background();

    // 0_MainO1: starts, runs the start loop until a wait ends with 0.
    void MainO1();
    // The start without the loop, for MainO1 and tests.
    void start();
    // One pass before the wait: on 1 reindex and unblock, on 2 unblock; the menu.
    void preparePass(int code);
    void EndPRG(int code);
    void run(const std::function<void()>& action);

    // The forms of the first run; tests may replace them.
    Installation::ChooseSubject reg_st1;
    Installation::ChooseNumbers reg_st2;

private:
    kit::ProgramFolder folder_;
    State state_;
    kit::ReportLibrary reports_;
    kit::StartLoop loop_;
    std::unique_ptr<shared::MainWindow> window_;
};

// QX-12's name, version, caption and background.
const shared::ProgramIdentity& identity();

// serv stamped with QX-12's identity.
void stampServ(const QString& dbfFolder);

} // namespace organisation
