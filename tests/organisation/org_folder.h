#pragma once

#include "qt_printers.h"
#include "shipped_program_folder.h"

#include <QString>
#include <QVariantMap>

namespace org_testing {

// A program folder of QX-12 for one test, laid out as the build ships it.
class OrgFolder : public testing_support::ShippedProgramFolder {
public:
    OrgFolder() : ShippedProgramFolder(mkdata::Program::Organisation) {}

    // The installation registered as 781iQ (subject 78, department 5, organisation 12).
    void registerInstallation(const QString& code = QStringLiteral("781iQ")) const;
};

// A row of year and code with more fields.
QVariantMap row(const QString& year, const QString& cod, QVariantMap more = {});

} // namespace org_testing
