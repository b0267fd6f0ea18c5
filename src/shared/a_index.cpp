#include "shared/a_index.h"

#include "shared/catalogue.h"

#include "kit/status_bar_off.h"

namespace shared {

void a_Index(const QString& dbfFolder, const QString& catalogue, QStatusBar* statusBar)
{
    const kit::StatusBarOff off(statusBar);
    // The catalogue is read whole and closed before any member is opened, so a
    // catalogue that lists itself with a key is not opened twice.
    const Catalogue cat(dbfFolder, catalogue);
    for (const CatalogueRow& row : cat.rows()) {
        if (row.hasKey())
            cat.rebuildIndex(row);
    }
}

} // namespace shared
