#pragma once

#include "territorial/shell/installation.h"
#include "territorial/shell/operations.h"
#include "territorial/shell/state.h"

#include "kit/report_library.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QEventLoop;

namespace territorial {

class MainWindow;

// The territorial program: its state, its main window and its start loop.
class Program {
public:
    // root: the program folder (with dbf, tmp, archive, wrk).
    explicit Program(QString root, Operations operations = defaultOperations());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    State& state() { return state_; }
    const State& state() const { return state_; }
    MainWindow& window() { return *window_; }
    QString root() const { return root_; }
    QString dbf() const;
    Operations& operations() { return operations_; }
    // The report library, bound at start when its file is in dbf; every print goes through it.
    kit::ReportLibrary& reports() { return reports_; }

    // 0_MainCo: starts, runs the start loop until a wait is ended with 0, and
    // closes the main window.
    void MainCo();

    // The start without the loop (steps 1 to 12), for MainCo and for tests.
    void start();
    // One pass of the start loop before its wait: on code 1 reindex and reset,
    // then build the menu.
    void preparePass();

    // Ends the current wait; the loop acts on the code of the last call once
    // the user action that made it has returned with its forms closed.
    void EndPRG(int code);

    // Runs one user action: nothing it throws reaches the event loop; a table
    // error is shown with the file it names.
    void run(const std::function<void()>& action);

    // The forms of the first start (First_In, First_NC); tests may replace them.
    Installation::ChooseSubject first_In;
    Installation::ChooseDistrict first_NC;

private:
    void endWaitWhenIdle();

    QString root_;
    Operations operations_;
    State state_;
    kit::ReportLibrary reports_;
    std::unique_ptr<MainWindow> window_;
    QEventLoop* wait_ = nullptr;
    int running_ = 0;
    bool endPending_ = false;
    int endCode_ = 0;
};

} // namespace territorial
