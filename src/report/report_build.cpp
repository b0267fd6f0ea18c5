#include "report/report_run.h"

#include "report/template.h"

#include <QDir>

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

} // namespace report
