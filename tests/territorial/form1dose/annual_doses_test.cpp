#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "shared/dose_band.h"
#include "territorial/form1dose/cal_dose.h"
#include "territorial/form1dose/dose_summary.h"
#include "territorial/form1dose/pers_ds1.h"

#include "kit/number_edit.h"
#include "kit/row_grid.h"
#include "shared/catalogue.h"

#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

const QString cod = QStringLiteral("05bXWcp00001");

TEST(DoseBand, UpperBoundsAreIncluded)
{
    const std::pair<double, int> cases[] = {{-3, 1}, {0, 1},   {1, 1},    {1.01, 2}, {2, 2},    {5, 3},
                                            {12.5, 4}, {20, 5}, {50, 6}, {50.01, 7}, {0.1 + 0.2 + 0.7, 1}};
    for (const auto& [dose, band] : cases)
        EXPECT_EQ(shared::doseBand(roundedDose(dose)), band) << dose;
}

TEST(TotalDose, AnUndeterminedPartIsNotAdded)
{
    struct Case {
        double external, internal, total;
    };
    const Case cases[] = {{3, 4.5, 7.5}, {-1, 0, 0}, {-1, 2, 2}, {0.5, -1, 0.5}, {-1, -1, -1}, {0.1, 0.2, 0.3}};
    for (const Case& c : cases)
        EXPECT_EQ(totalDose(c.external, c.internal), c.total) << c.external << " " << c.internal;
}

TEST(DoseSummary, EveryMemberCountsInABandButOnlyDeterminedDosesAddUp)
{
    DoseSummary summary;
    summary.add(true, 3);
    summary.add(true, 4.5);
    summary.add(true, -1);
    summary.add(false, 60);
    EXPECT_EQ(summary.a().persons, 3);
    EXPECT_EQ(summary.a().doseSum, 7.5);
    EXPECT_EQ(summary.a().bands, (std::array<int, 7>{1, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(summary.b().persons, 1);
    EXPECT_EQ(summary.b().bands[6], 1);
}

class AnnualDoses : public WorkingPassport {
protected:
    void member(const QString& num, const QString& group, QVariantMap extra)
    {
        extra.insert(QStringLiteral("year"), state.gnyearw);
        extra.insert(QStringLiteral("cod"), cod);
        extra.insert(QStringLiteral("num"), num);
        extra.insert(QStringLiteral("name"), QStringLiteral("Сотрудник ") + num);
        extra.insert(QStringLiteral("group"), group);
        append(QStringLiteral("person"), extra);
    }
    void doses(const QString& table, const QVariant& num, const QList<double>& values)
    {
        QVariantMap row = {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), num}};
        for (int i = 0; i < values.size(); ++i)
            row.insert(QStringLiteral("dose%1").arg(i + 1), values[i]);
        append(table, row);
    }
    QVariantMap staff(const QString& num) const
    {
        for (const QVariantMap& row : folder.rows(QStringLiteral("person")))
            if (row.value(QStringLiteral("num")).toString() == num)
                return row;
        return {};
    }
    static void closeReview()
    {
        whenModal([](QWidget* review) { child<QPushButton>(review, QStringLiteral("exit"))->click(); });
    }
};

TEST_F(AnnualDoses, TheRecalculationAddsThePeriodsOfTheCodeAndTheSummaryReachesTheCard)
{
    work(cod);
    append(QStringLiteral("per_dose"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                        {QStringLiteral("p_idk_ext"), QStringLiteral("4")}, {QStringLiteral("p_idk_int"), QStringLiteral("4")},
                                        {QStringLiteral("p_gr_ext"), QStringLiteral("2")}, {QStringLiteral("p_gr_int"), QStringLiteral("4")}});
    // Quarterly group 1: only dose1..dose4 count, and their binary sum stays in band 1.
    doses(QStringLiteral("gr_ext"), 1, {0.1, 0.2, 0.7, 0, 9, 9});
    doses(QStringLiteral("idk_ext"), QStringLiteral("00002"), {4.5});
    member(QStringLiteral("00001"), QStringLiteral("1"), {{QStringLiteral("ext_gr"), 1}});
    member(QStringLiteral("00002"), QStringLiteral("1"), {{QStringLiteral("idk_ext"), true}});
    member(QStringLiteral("00003"), QStringLiteral("1"), {{QStringLiteral("ext_gr"), 3}}); // no such group
    member(QStringLiteral("00004"), QStringLiteral("2"), {{QStringLiteral("idk_int"), true}}); // no row
    ScriptedPrompts prompts;
    prompts.answer(true);
    closeReview();
    Cal_Dose(state, folder.dbf());
    EXPECT_EQ(prompts.shown().at(0).lines, QStringList{QStringLiteral(" Проводить перерасчет годовой дозы для персонала")});
    EXPECT_EQ(staff(QStringLiteral("00001")).value(QStringLiteral("d_ext")).toDouble(), 1);
    EXPECT_EQ(staff(QStringLiteral("00002")).value(QStringLiteral("d_sum")).toDouble(), 4.5);
    EXPECT_EQ(staff(QStringLiteral("00003")).value(QStringLiteral("d_ext")).toDouble(), 0);
    const QVariantMap c = card();
    EXPECT_EQ(c.value(QStringLiteral("pers_a")).toInt(), 3);
    EXPECT_EQ(c.value(QStringLiteral("pers_b")).toInt(), 1);
    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("col_a")).toDouble(), 0.0055);
    EXPECT_EQ(c.value(QStringLiteral("prs_a1")).toInt(), 2);
    EXPECT_EQ(c.value(QStringLiteral("prs_a3")).toInt(), 1);
    EXPECT_EQ(c.value(QStringLiteral("prs_b1")).toInt(), 1);
}

// A dose "by another method" from the organisation program comes with a group
// number and no group rows: the recalculation keeps it. No group, or a member
// under individual control without his row, still gives 0.
TEST_F(AnnualDoses, AMemberWhoseGroupHasNoRowKeepsTheDoseHeHas)
{
    work(cod);
    append(QStringLiteral("per_dose"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                        {QStringLiteral("p_idk_ext"), QStringLiteral("4")}, {QStringLiteral("p_idk_int"), QStringLiteral("4")},
                                        {QStringLiteral("p_gr_ext"), QStringLiteral("4")}, {QStringLiteral("p_gr_int"), QStringLiteral("4")}});
    doses(QStringLiteral("gr_int"), 2, {0.5});
    const struct {
        const char* num;
        QVariantMap stored;
        double d_ext, d_int;
    } cases[] = {
        {"00001", {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("int_gr"), 1}, {QStringLiteral("d_ext"), 0.7},
                   {QStringLiteral("d_int"), 0.3}}, 0.7, 0.3},
        // the internal group has its row: taken from it
        {"00002", {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("int_gr"), 2}, {QStringLiteral("d_ext"), -1},
                   {QStringLiteral("d_int"), 4}}, -1, 0.5},
        {"00003", {{QStringLiteral("d_ext"), 2}, {QStringLiteral("d_int"), 1}}, 0, 0},
        {"00004", {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 2}}, 0, 0},
    };
    for (const auto& c : cases)
        member(QString::fromLatin1(c.num), QStringLiteral("2"), c.stored);
    ScriptedPrompts prompts;
    prompts.answer(true);
    closeReview();
    Cal_Dose(state, folder.dbf());
    for (const auto& c : cases) {
        const QVariantMap m = staff(QString::fromLatin1(c.num));
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("d_ext")).toDouble(), c.d_ext) << c.num;
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("d_int")).toDouble(), c.d_int) << c.num;
    }
    EXPECT_DOUBLE_EQ(staff(QStringLiteral("00001")).value(QStringLiteral("d_sum")).toDouble(), 1);
    EXPECT_EQ(card().value(QStringLiteral("pers_b")).toInt(), 4);
    EXPECT_DOUBLE_EQ(card().value(QStringLiteral("col_b")).toDouble(), 0.0015);
}

TEST_F(AnnualDoses, AnArchivedPassportIsNotRecalculatedButItsSummaryIsRewritten)
{
    work(cod, true);
    member(QStringLiteral("00001"), QStringLiteral("1"), {{QStringLiteral("d_ext"), -1}, {QStringLiteral("d_int"), 0}});
    member(QStringLiteral("00002"), QStringLiteral("1"), {{QStringLiteral("d_ext"), 3}, {QStringLiteral("d_int"), -1},
                                                          {QStringLiteral("idk_ext"), true}});
    ScriptedPrompts prompts;
    closeReview();
    Cal_Dose(state, folder.dbf());
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(staff(QStringLiteral("00001")).value(QStringLiteral("d_sum")).toDouble(), 0);
    EXPECT_EQ(staff(QStringLiteral("00002")).value(QStringLiteral("d_sum")).toDouble(), 3);
    EXPECT_EQ(card().value(QStringLiteral("pers_a")).toInt(), 2);
    EXPECT_DOUBLE_EQ(card().value(QStringLiteral("col_a")).toDouble(), 0.003);
    EXPECT_EQ(card().value(QStringLiteral("prs_a1")).toInt(), 1);
}

TEST_F(AnnualDoses, AnEmptyStaffListWritesNothing)
{
    work(cod, false, {{QStringLiteral("pers_a"), 7}});
    ScriptedPrompts prompts;
    prompts.acknowledge();
    Cal_Dose(state, folder.dbf());
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Расчета НЕТ.  Cписок персонала  ПУСТ!")}});
    EXPECT_EQ(card().value(QStringLiteral("pers_a")).toInt(), 7);
}

TEST_F(AnnualDoses, EquivalentDosesAreKeptWhileOneIsAboveZero)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("1"), {});
    struct Case {
        QList<double> values;
        bool kept;
    };
    const Case cases[] = {{{0, 0, 0}, false}, {{5, -5, 0}, true}, {{-1, 0, 0}, false}};
    for (const Case& c : cases) {
        ScriptedPrompts prompts;
        dbf::Table person = shared::Catalogue(folder.dbf(), QStringLiteral("f_tableD")).openTable(u"person");
        PersDs1 review(state, folder.dbf(), person, 1);
        review.show();
        whenModal([&c](QWidget* form) {
            const char* fields[] = {"d_ekv11", "d_ekv12", "d_ekv13"};
            for (int i = 0; i < 3; ++i) {
                auto* box = child<kit::NumberEdit>(form, QString::fromLatin1(fields[i]));
                box->setValue(c.values[i]);
                Q_EMIT box->editingFinished();
            }
            child<QPushButton>(form, QStringLiteral("exit"))->click();
        });
        child<QPushButton>(&review, QStringLiteral("eqv"))->click();
        review.close();
        EXPECT_EQ(folder.rows(QStringLiteral("pers_ekv")).size(), c.kept ? 1 : 0) << c.values[1];
    }
}

} // namespace
} // namespace territorial::test
