#pragma once

// A temporary dbf folder holding the tables a program ships (data/territorial for
// ZOL-C, data/organisation for QX-12), made from data/ by the build's own tool,
// for the benchmarks that fill it with an office's rows.
#include "kit/report_library.h"
#include "mkdata/data_folder.h"
#include "territorial/shell/catalogue.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench_support {

struct ShippedFolder {
    QTemporaryDir dir;
    QString dbf;

    explicit ShippedFolder(QStringView program = u"territorial") : dbf(dir.filePath(QStringLiteral("dbf")))
    {
        QDir().mkpath(dbf);
        const QString data = QStringLiteral(RADPASS_SOURCE_DIR) + QStringLiteral("/data/");
        mkdata::buildDbfFolder({data + QStringLiteral("common"), data + program.toString()}, dbf);
    }

    // The index of every catalogue table the folder has, built over the rows put in.
    void rebuildIndexes() const
    {
        const territorial::Catalogue catalogue = territorial::catalogueOf(dbf);
        for (const territorial::CatalogueRow& row : catalogue.rows())
            if (row.hasKey() && ::dbf::Table::exists(territorial::Catalogue::tableFile(dbf, row.file_n)))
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
