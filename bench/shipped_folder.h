#pragma once

// A temporary program folder laid out as the build ships it (ZOL-C's or QX-12's),
// for the benchmarks that fill its dbf with an office's rows.
#include "kit/report_library.h"
#include "mkdata/shipped_layout.h"
#include "territorial/shell/catalogue.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench_support {

struct ShippedFolder {
    QTemporaryDir dir;
    QString dbf;

    explicit ShippedFolder(mkdata::Program program = mkdata::Program::Territorial) : dbf(dir.filePath(QStringLiteral("dbf")))
    {
        mkdata::layOutProgramFolder(dir.path(), program);
    }

    // The index of every catalogue table the folder has, built over the rows put in.
    void rebuildIndexes() const
    {
        const shared::Catalogue catalogue = territorial::catalogueOf(dbf);
        for (const shared::CatalogueRow& row : catalogue.rows())
            if (row.hasKey() && ::dbf::Table::exists(shared::Catalogue::tableFile(dbf, row.file_n)))
                catalogue.rebuildIndex(row);
    }

    // The report library of the folder, not bound: nothing is printed.
    kit::ReportLibrary& reports() const
    {
        if (!reports_)
            reports_ = std::make_unique<kit::ReportLibrary>(kit::ProgramFolder(dir.path()), [](const QStringList&) {});
        return *reports_;
    }

private:
    mutable std::unique_ptr<kit::ReportLibrary> reports_;
};

} // namespace bench_support
