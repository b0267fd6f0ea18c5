#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace dbf {
class Table;
}

namespace territorial {

// The staff list's layouts: from 2006 with professions, before 2006 without.
enum class StaffLayout { Current, Earlier };

// The staff record's rules that both layouts of the staff list share.

enum class BirthDate { Ok, Under18, Over90, Over70 };
// The age tests of a birth date against the day of the start, in the order
// they are made; an empty date is earlier than every date.
BirthDate birthDateCheck(const QDate& date, const QDate& idate);

// Removes a deleted staff member's rows of the tables keyed year+cod+num
// (pers_1, the period doses and the equivalent doses) that the folder has, so
// that the next member given the same number starts clean. pers_1 is the
// caller's when it holds it open.
void deleteStaffRows(const QString& dbfDir, const QString& year, const QString& cod, const QString& num,
                     dbf::Table* openPers1 = nullptr);

} // namespace territorial
