#pragma once

#include "report/report_document.h"
#include "report/table_data.h"

#include <QString>

#include <memory>

namespace report {

// The file a path of the programs' own form ("dbf\name.sab", relative to the program
// folder, or absolute) stands for, found whatever the case of its folders and name;
// the path as given under `folder` when nothing matches.
QString resolvePath(const QString& folder, const QString& path);

// Loads a template, fills it from the tables and lays it out. Throws report::Error
// naming the template, table or field that stops it.
std::unique_ptr<ReportDocument> buildReport(const QString& templateFile, const QString& shownName,
                                            const TableLoader& tables);

} // namespace report
