#pragma once

#include "organisation/state.h"

#include <QString>
#include <QStringList>

namespace organisation {

// a_Init: the start's check over f_tab12. Every listed file must exist (the walk
// stops at the first missing one); every table but the catalogue is packed and
// its index, if it has a key, rebuilt.
class IntegrityCheck {
public:
    static QStringList missingTable(const QString& programPath);
    static QStringList missingFile(const QString& programPath);
    static QStringList damagedFile(const QString& programPath, const QString& what);
    // The lines of the failure, or none.
    static QStringList run(const QString& dbfFolder);
    // Sets idate, gncurryear, gm3 and gm11; shows the failure (the start's own,
    // when given, in place of the walk).
    static void a_Init(State& state, const QString& dbfFolder, const QStringList& startFailure);
};

} // namespace organisation
