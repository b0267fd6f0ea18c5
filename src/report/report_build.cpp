#include "report/report_build.h"

#include "dbf/file_lookup.h"
#include "report/template.h"

#include <QDir>

namespace report {

QString resolvePath(const QString& folder, const QString& path)
{
    QString relative = path;
    relative.replace(u'\\', u'/');
    return dbf::findFileIn(QDir::isAbsolutePath(relative) ? QDir::rootPath() : folder, relative);
}

std::unique_ptr<ReportDocument> buildReport(const QString& templateFile, const QString& shownName,
                                            const TableLoader& tables)
{
    const Template page = Template::load(templateFile, shownName);
    return std::make_unique<ReportDocument>(page.render(tables), page.page());
}

} // namespace report
