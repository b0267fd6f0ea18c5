#pragma once

#include "report/report_build.h"

#include <QString>

namespace report {

// Where a report goes: the preview window, or a PDF file without showing anything.
struct Output {
    enum class Kind { Preview, Pdf };
    Kind kind = Kind::Preview;
    QString pdfFile;
};

// A print as the programs ask for it: `templatePath` as they write it, relative to
// `programFolder`, over the print tables in programFolder/dbf; `mode` 1 (the only
// one). Throws report::Error when the report cannot be printed.
void runReport(const QString& programFolder, const QString& templatePath, int mode, const Output& output);

} // namespace report
