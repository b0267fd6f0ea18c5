#pragma once

#include "shared/catalogue.h"

#include <QString>

namespace organisation {

// The table catalogue of QX-12's dbf folder.
inline QString catalogueName() { return QStringLiteral("f_tab12"); }
inline shared::Catalogue catalogueOf(const QString& dbfFolder) { return {dbfFolder, catalogueName()}; }

} // namespace organisation
