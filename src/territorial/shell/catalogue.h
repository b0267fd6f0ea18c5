#pragma once

#include "shared/catalogue.h"

#include <QString>

namespace territorial {

// The table catalogue of ZOL-C's dbf folder.
inline QString catalogueName() { return QStringLiteral("f_tableD"); }
inline shared::Catalogue catalogueOf(const QString& dbfFolder) { return {dbfFolder, catalogueName()}; }

// The catalogue's rows in stored order; throws dbf::Error when it is missing or damaged.
inline QList<shared::CatalogueRow> readCatalogue(const QString& dbfFolder) { return catalogueOf(dbfFolder).rows(); }

} // namespace territorial
