#include "kit/print_job.h"

#include "dbf/table.h"
#include "kit/report_library.h"


namespace kit {

PrintJob::PrintJob(ReportLibrary& library)
    : library_(library)
{
}

PrintJob& PrintJob::table(const QString& name, const Fill& fill)
{
    const QString path = library_.folder().path(QStringLiteral("dbf\\") + name + QStringLiteral(".dbf"));
    dbf::Table table = dbf::Table::open(path);
    table.zap();
    if (fill)
        fill(table);
    table.close(); // the library reads the rows from the file
    return *this;
}

QString PrintJob::templatePath(const QString& templateName)
{
    return QStringLiteral("dbf\\") + templateName + QStringLiteral(".sab");
}

int PrintJob::run(const QString& templateName)
{
    return library_.RunRep(templatePath(templateName), 1);
}

} // namespace kit
