#pragma once

#include "shared/start_failure.h"

#include "kit/program_folder.h"
#include "kit/program_window.h"
#include "kit/report_library.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace shared {

// What names a program: the identity record it stamps at every start and its main window.
struct ProgramIdentity {
    QString programType; // serv's prg_n and the window's object name: "ZOL-C", "QX-12"
    QString version;     // serv's ver: "7.21", "3.45"
    QString caption;     // name, purpose, version and release date
    QColor background;
};

// Writes ver and prg_n into the one row of serv, adding a blank row when there
// is none; inf1 stays as it is. Throws dbf::Error.
void stampServ(const QString& dbfFolder, const ProgramIdentity& identity);

// The program's main window: its caption and background, no close box while it runs.
class MainWindow : public kit::ProgramWindow {
    Q_OBJECT
public:
    explicit MainWindow(const ProgramIdentity& identity, QWidget* parent = nullptr);
};

// Where the identity record is stamped in relation to the first start's installation.
enum class StampServ { beforeInstallation, afterInstallation };

// A program's start up to its loop, the steps that differ as the program's values.
// The order: settle the journal, cut back unfinished appends, Pr_Publ, the
// installation and the stamp of serv over the tables they need (a fault there is
// handed to the check), the program's settings, the report library, the window,
// the integrity check form, then what follows only when the check passed.
struct ProgramStart {
    ProgramIdentity identity;
    QString catalogue;             // "f_tableD", "f_tab12"
    StartFailure failure;          // the check's messages for a table the start needs
    QStringList startTables;       // those tables, in the order they are looked for
    StampServ stamp = StampServ::afterInstallation;
    std::function<void()> publish;      // Pr_Publ
    std::function<void()> installation; // the first start's forms, the installation's values
    std::function<void()> settings;     // the process-wide settings
    // The integrity check's form, with the fault of the steps before it (none: empty).
    std::function<void(const QStringList& startFailure)> check;
    std::function<bool()> passed;         // whether the check lets the tables be written
    std::function<void()> afterPassedCheck; // none: empty

    // Runs the steps; gnfin is 3 afterwards, for the loop's first pass.
    void run(const kit::ProgramFolder& folder, kit::ReportLibrary& reports, MainWindow& window, int& gnfin) const;
};

} // namespace shared
