/*
 * Runs a print request from checks to result: it refuses unknown modes, builds the document from
 * the template and tables, then writes a PDF or opens the preview.
 */
#include "report/report_run.h"

#include "report/dbf_tables.h"
#include "report/error.h"
#include "report/preview.h"

#include <QApplication>
#include <QDir>

namespace report {

void runReport(const QString& programFolder, const QString& templatePath, int mode, const Output& output)
{
    if (mode != 1)
        throw Error(QStringLiteral("Отчет %1: неизвестный режим печати %2").arg(templatePath).arg(mode));
    // Layout needs fonts, hence a QGuiApplication; the cast is null too when no application
    // exists.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Отчет %1: печать возможна только в оконной программе").arg(templatePath));
    const QString folder = programFolder.isEmpty() ? QDir::currentPath() : programFolder;
    const auto report = buildReport(resolvePath(folder, templatePath), templatePath,
                                    dbfTables(resolvePath(folder, QStringLiteral("dbf"))));
    if (output.kind == Output::Kind::Pdf) {
        report->writePdf(output.pdfFile);
        return;
    }
    // Checked after the PDF branch, since widgets are needed for the preview alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Отчет %1: просмотр возможен только в оконной программе").arg(templatePath));
    showPreview(*report, templatePath, QApplication::activeWindow());
}

} // namespace report
