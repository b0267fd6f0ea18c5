#include "territorial/form1dose/staff_rules.h"

#include "shared/staff_rules.h"
#include "working_passport.h"

#include "dbf/table.h"
#include "shared/catalogue.h"

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

TEST(StaffName, IsNormalisedByTheLayoutsRule)
{
    struct Case {
        QString typed;
        bool collapse;
        QString stored;
    };
    const Case cases[] = {
        {QStringLiteral("  аБВГ   деж-ЗИК "), true, QStringLiteral("Абвг Деж-зик")},
        {QStringLiteral("ИВАНОВ иван"), true, QStringLiteral("Иванов Иван")},
        // Ё, Latin letters and digits keep their case.
        {QStringLiteral("ёЛКИН Smith 2"), true, QStringLiteral("ёлкин Smith 2")},
        // The earlier layout keeps runs: after two blanks the letter counts as inner.
        {QStringLiteral("абв  Где"), false, QStringLiteral("Абв  где")},
        {QStringLiteral("абв   где"), false, QStringLiteral("Абв   Где")},
        {QStringLiteral("   "), true, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared::normalisedName(c.typed, c.collapse), c.stored) << c.typed.toStdString();
}

TEST(StaffBirthDate, AgeBoundsAreTestedInOrder)
{
    const QDate d(2008, 3, 1);
    struct Case {
        QDate date;
        BirthDate verdict;
    };
    const Case cases[] = {
        {d.addDays(-6574), BirthDate::Ok},
        {d.addDays(-6573), BirthDate::Under18},
        {d.addDays(-32872), BirthDate::Over70},
        {d.addDays(-32873), BirthDate::Over90},
        {d.addDays(-25567), BirthDate::Ok},
        {d.addDays(-25568), BirthDate::Over70},
        {QDate(), BirthDate::Over90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(birthDateCheck(c.date, d), c.verdict) << c.date.toString(Qt::ISODate).toStdString();
}

class StaffNumbers : public WorkingPassport {
protected:
    QString next()
    {
        dbf::Table person = shared::Catalogue(folder.dbf(), QStringLiteral("f_tableD")).openTable(u"person");
        return shared::nextPersonNumber(person, state.gnyearw, state.gccodpr);
    }
    void member(const QString& num, const QString& cod = QStringLiteral("05bXWcp00001"))
    {
        append(QStringLiteral("person"),
               {{QStringLiteral("year"), QStringLiteral("2007")}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), num}});
    }
};

TEST_F(StaffNumbers, FollowTheLargestOfThePassport)
{
    work(QStringLiteral("05bXWcp00001"));
    EXPECT_EQ(next(), QStringLiteral("00001"));
    member(QStringLiteral("00001"));
    member(QStringLiteral("00003"));
    member(QStringLiteral("abcde"));
    member(QStringLiteral("00009"), QStringLiteral("05bXWcp00002")); // another passport
    EXPECT_EQ(next(), QStringLiteral("00004"));
    member(QStringLiteral("99999"));
    EXPECT_EQ(next(), QString());
}

} // namespace
} // namespace territorial::test
