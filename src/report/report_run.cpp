#include "report/report_run.h"

#include "report/dbf_tables.h"
#include "report/error.h"
#include "report/preview.h"
#include "report/template.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace report {

QString resolvePath(const QString& folder, const QString& path)
{
    QString relative = path;
    relative.replace(u'\\', u'/');
    const bool absolute = QDir::isAbsolutePath(relative);
    QDir dir(absolute ? QDir::rootPath() : folder);
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString found;
        if (parts[i] != u"." && parts[i] != u"..") {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    found = entry;
                    if (entry == parts[i])
                        break; // an exact match wins over a case variant
                }
            }
        }
        if (found.isEmpty())
            found = parts[i];
        if (i + 1 == parts.size())
            return dir.filePath(found);
        dir.setPath(dir.filePath(found));
    }
    return dir.path();
}

std::unique_ptr<ReportDocument> buildReport(const QString& templateFile, const QString& shownName,
                                            const TableLoader& tables)
{
    const Template page = Template::load(templateFile, shownName);
    return std::make_unique<ReportDocument>(page.render(tables), page.page());
}

void runReport(const QString& programFolder, const QString& templatePath, int mode, const Output& output)
{
    if (mode != 1)
        throw Error(QStringLiteral("Отчет %1: неизвестный режим печати %2").arg(templatePath).arg(mode));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Отчет %1: печать возможна только в оконной программе").arg(templatePath));
    const QString folder = programFolder.isEmpty() ? QDir::currentPath() : programFolder;
    const auto report = buildReport(resolvePath(folder, templatePath), templatePath,
                                    dbfTables(resolvePath(folder, QStringLiteral("dbf"))));
    if (output.kind == Output::Kind::Pdf) {
        report->writePdf(output.pdfFile);
        return;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Error(QStringLiteral("Отчет %1: просмотр возможен только в оконной программе").arg(templatePath));
    showPreview(*report, templatePath, QApplication::activeWindow());
}

} // namespace report
