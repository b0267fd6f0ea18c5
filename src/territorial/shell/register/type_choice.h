#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace territorial {

// The register's type choices (`arrtyp`) as the user sees them.
inline QString typeAll() { return QStringLiteral("все"); }
inline QString typeMedical() { return QStringLiteral("мед."); }
inline QString typeOther() { return QStringLiteral("проч."); }
inline QStringList typeChoices() { return {typeAll(), typeMedical(), typeOther()}; }

// True when a passport of this code is shown under the type choice; an unknown
// choice shows everything, as "все" does.
bool typeChoiceShows(QStringView choice, QStringView cod);

} // namespace territorial
