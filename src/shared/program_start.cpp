#include "shared/program_start.h"

#include "shared/catalogue.h"
#include "shared/settle_journal.h"
#include "shared/unfinished_appends.h"

#include "kit/guard.h"

#include "dbf/table.h"

namespace shared {

void stampServ(const QString& dbfFolder, const ProgramIdentity& identity)
{
    dbf::Table serv = dbf::Table::open(Catalogue::tableFile(dbfFolder, u"serv"));
    if (!serv.first())
        serv.appendBlank();
    serv.setValue(u"ver", identity.version);
    serv.setValue(u"prg_n", identity.programType);
    serv.close();
}

MainWindow::MainWindow(const ProgramIdentity& identity, QWidget* parent)
    : kit::ProgramWindow(identity.programType, identity.caption, identity.background, parent)
{
}

void ProgramStart::run(const kit::ProgramFolder& folder, kit::ReportLibrary& reports, MainWindow& window, int& gnfin) const
{
    // An interrupted operation that could not be settled blocks the menu, and no table is checked or written.
    const QStringList unsettled = settleJournal(folder);
    // A row a kill left uncounted is cut back, so the check does not take it for damage.
    if (unsettled.isEmpty())
        settleUnfinishedAppends(folder, catalogue);
    publish();

    // A fault in the tables the start needs is reported by the check, which then blocks the menu.
    const QString dbf = folder.dbf();
    const QStringList startFailure = !unsettled.isEmpty() ? unsettled : failure.of(dbf, startTables, [&] {
        if (stamp == StampServ::beforeInstallation)
            stampServ(dbf, identity);
        installation();
        if (stamp == StampServ::afterInstallation)
            stampServ(dbf, identity);
    });
    if (settings)
        settings();
    reports.bind(); // nothing is shown when the library is not there

    window.show();
    check(startFailure);

    // Nothing is written while the check refuses the tables.
    if (afterPassedCheck && passed())
        kit::runGuarded(afterPassedCheck);
    gnfin = 3;
}

} // namespace shared
