#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class ReportLibrary;
}

namespace territorial {

// Maintenance procedures over the stored tables. No command reaches them; each
// opens what it needs exclusively and closes it before it returns.
using ShowLines = std::function<void(const QStringList&)>;

// Sorted copies into the work folder, each emptying its target first.
void wrk07(const QString& dbfDir, const QString& wrkDir); // f_tableD by file_n into f_f
void wrk17(const QString& dbfDir, const QString& wrkDir); // dos3o into f_f1
void wrk18(const QString& dbfDir, const QString& wrkDir); // met_dosf into f_f2
// Numbers the rows of wrk\f_f "001", "002", ... in stored order.
void wrk08(const QString& wrkDir);

// Stored texts to the current vocabulary.
void wrk10(const QString& dbfDir); // kinds of organisation in common
void wrk12(const QString& dbfDir); // equipment names in w_equipm
void wrk11(const QString& dbfDir); // kinds of work in w_type

// Short names of the year "2005" from the register into the cards.
void wrk09(const QString& dbfDir);
// Shows a box for each passport of "2004" whose band counts differ from its head counts.
void wrk02(const QString& dbfDir, const ShowLines& sayOk);
// Fixed office details into the cards of "2004".
void wrk01(const QString& dbfDir);

// The report library's dialog over the maintenance template wrk\wrk_pr7.sab;
// binds the library first when start-up has not (an unbound one says so).
void wrk_pr7(kit::ReportLibrary& reports);

// The kind wrk10 stores for a stored kind.
QString currentOrganisationKind(const QString& stored);

} // namespace territorial
