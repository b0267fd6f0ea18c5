#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

namespace dbf {
class Table;
}

namespace shared {

// The staff and citizen records' rules that both programs share.

// The name as stored: blanks cut at both ends (and runs inside made one blank
// when collapseRuns), the first letter and every letter after a blank a capital,
// the other Cyrillic letters small. Ё, Latin letters and marks stay as typed.
QString normalisedName(QStringView typed, bool collapseRuns);

// The number of the next person of an organisation-year in a table keyed
// year+cod+... (largest num + 1, five digits); empty when "99999" is taken.
QString nextPersonNumber(dbf::Table& persons, const QString& year, const QString& cod);

enum class AgeWarning { Under18, Over90, Over70 };
// Every age warning a birth date gives against the day of the start, in the
// order they are made; an empty date gives none.
QList<AgeWarning> ageWarnings(const QDate& date, const QDate& idate);

} // namespace shared
