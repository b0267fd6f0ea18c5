#pragma once

#include <QString>

class QStatusBar;

namespace shared {

// Rebuilds the index of every table of the catalogue whose key expression
// (file_i) is not empty, the tables side by side; each index file
// dbf\<file_n>.idx is replaced. The catalogue is given by name ("f_tableD" in
// ZOL-C, "f_tab12" in QX-12) and lies in the same dbf folder. A missing or
// damaged table ends it with its dbf::Error, the first in the catalogue's order. The status bar, when given,
// is off meanwhile.
void a_Index(const QString& dbfFolder, const QString& catalogue, QStatusBar* statusBar = nullptr);

} // namespace shared
