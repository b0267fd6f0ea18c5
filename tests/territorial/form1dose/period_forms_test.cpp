#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form1dose/idk_list.h"
#include "territorial/form1dose/periodicity.h"
#include "territorial/form1dose/pers_per.h"
#include "territorial/form1dose/pers_str.h"

#include "kit/first_show.h"
#include "kit/number_edit.h"
#include "kit/row_grid.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

const QString cod = QStringLiteral("05bXWcp00001");

class Periods : public WorkingPassport {
protected:
    QStringList column(const QString& table, const QString& field) const
    {
        QStringList values;
        for (const QVariantMap& row : folder.rows(table))
            values.append(row.value(field).toString().trimmed());
        return values;
    }
    void periodicity(const QString& code)
    {
        append(QStringLiteral("per_dose"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                            {QStringLiteral("p_idk_ext"), code}, {QStringLiteral("p_idk_int"), code},
                                            {QStringLiteral("p_gr_ext"), code}, {QStringLiteral("p_gr_int"), code}});
    }
    void group(int num, double dose1)
    {
        append(QStringLiteral("gr_ext"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                          {QStringLiteral("num"), num}, {QStringLiteral("dose1"), dose1}});
    }
};

TEST(PeriodCount, FollowsTheCodeAndTakesAnyOtherAsAYear)
{
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("1"), 12}, {QStringLiteral("2"), 4}, {QStringLiteral("3"), 2},
        {QStringLiteral("4"), 1},  {QString(), 1},            {QStringLiteral("7"), 1}};
    for (const auto& [code, periods] : cases)
        EXPECT_EQ(periodCount(code), periods) << code.toStdString();
}

TEST_F(Periods, StepOneMakesTheRowOnEveryPassportAndStoresAChoiceOnEscape)
{
    for (bool archived : {true, false}) {
        shell_testing::ShellFolder fresh;
        std::swap(folder, fresh);
        work(cod, archived);
        {
            PersPer form(state, folder.dbf());
            form.show();
            auto* list = child<QComboBox>(&form, QStringLiteral("p_gr_int"));
            EXPECT_EQ(list->currentText(), QStringLiteral("за год"));
            EXPECT_EQ(list->isEnabled(), !archived);
            list->setCurrentIndex(1);
            form.reject();
        }
        EXPECT_EQ(column(QStringLiteral("per_dose"), QStringLiteral("p_gr_int")),
                  QStringList{archived ? QStringLiteral("4") : QStringLiteral("2")});
        EXPECT_EQ(column(QStringLiteral("per_dose"), QStringLiteral("p_idk_ext")), QStringList{QStringLiteral("4")});
    }
}

TEST_F(Periods, TheGroupsFollowTheCountAndAnArchivedPassportKeepsTheRowsAboveIt)
{
    for (bool archived : {false, true}) {
        shell_testing::ShellFolder fresh;
        std::swap(folder, fresh);
        work(cod, archived, {{QStringLiteral("num_ext"), 3}});
        periodicity(QStringLiteral("2"));
        for (int g = 1; g <= 5; ++g)
            group(g, g);
        ScriptedPrompts prompts;
        PersStr form(state, folder.dbf());
        form.show();
        int shownRows = 0;
        int shownColumns = 0;
        whenModal([&](QWidget* grid) {
            auto* view = child<kit::RowGrid>(grid, QStringLiteral("groups"));
            for (int row = 0; row < view->model()->rowCount(); ++row)
                shownRows += view->isRowHidden(row) ? 0 : 1;
            shownColumns = view->model()->columnCount();
            child<QPushButton>(grid, QStringLiteral("exit"))->click();
        });
        child<QPushButton>(&form, QStringLiteral("gr_ext"))->click();
        EXPECT_EQ(shownColumns, 5); // the group and four quarters
        const QStringList kept = archived ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                        QStringLiteral("4"), QStringLiteral("5")}
                                          : QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        EXPECT_EQ(shownRows, 3);
        EXPECT_EQ(column(QStringLiteral("gr_ext"), QStringLiteral("num")), kept);
    }
}

TEST_F(Periods, TheMonthlyGridOpensWithItsTwelveMonthsInSight)
{
    work(cod, false, {{QStringLiteral("num_ext"), 2}});
    periodicity(QStringLiteral("1"));
    group(1, 12.345);
    ScriptedPrompts prompts;
    PersStr form(state, folder.dbf());
    form.show();
    bool whole = false;
    int columns = 0;
    whenModal([&](QWidget* grid) {
        auto* view = child<kit::RowGrid>(grid, QStringLiteral("groups"));
        columns = view->model()->columnCount();
        whole = kit::wholeColumnsWidth(view) <= view->width();
        child<QPushButton>(grid, QStringLiteral("exit"))->click();
    });
    child<QPushButton>(&form, QStringLiteral("gr_ext"))->click();
    EXPECT_EQ(columns, 13);
    EXPECT_TRUE(whole);
}

TEST_F(Periods, AnEmptyCountShowsOneAndRaisingItAddsZeroGroups)
{
    work(cod);
    periodicity(QStringLiteral("4"));
    group(1, 2.5);
    ScriptedPrompts prompts;
    {
        PersStr form(state, folder.dbf());
        form.show();
        auto* spin = child<QSpinBox>(&form, QStringLiteral("num_ext"));
        EXPECT_EQ(spin->value(), 1);
        spin->setValue(3);
        whenModal([](QWidget* grid) { child<QPushButton>(grid, QStringLiteral("exit"))->click(); });
        child<QPushButton>(&form, QStringLiteral("gr_ext"))->click();
        form.reject();
    }
    EXPECT_EQ(column(QStringLiteral("gr_ext"), QStringLiteral("num")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(QStringLiteral("gr_ext"), QStringLiteral("dose1")).first().toDouble(), 2.5);
    EXPECT_EQ(card().value(QStringLiteral("num_ext")).toInt(), 3);
    EXPECT_EQ(card().value(QStringLiteral("num_int")).toInt(), 1);
}

TEST_F(Periods, IndividualDosesOpenTheFormOfThePeriodicity)
{
    work(cod, true);
    periodicity(QStringLiteral("2"));
    append(QStringLiteral("person"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                      {QStringLiteral("num"), QStringLiteral("00001")}, {QStringLiteral("name"), QStringLiteral("Петров")},
                                      {QStringLiteral("idk_ext"), true}});
    ScriptedPrompts prompts;
    {
        IdkList internal(state, folder.dbf(), QStringLiteral("2"));
        EXPECT_FALSE(child<QPushButton>(&internal, QStringLiteral("doses"))->isEnabled());
    }
    IdkList list(state, folder.dbf(), QStringLiteral("1"));
    list.show();
    QStringList boxes;
    bool enabled = true;
    whenModal([&](QWidget* form) {
        for (auto* box : form->findChildren<kit::NumberEdit*>())
            boxes.append(box->objectName());
        enabled = form->findChild<kit::NumberEdit*>(QStringLiteral("dose1"))->isEnabled();
        child<QPushButton>(form, QStringLiteral("exit"))->click();
    });
    child<QPushButton>(&list, QStringLiteral("doses"))->click();
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("dose1"), QStringLiteral("dose2"), QStringLiteral("dose3"), QStringLiteral("dose4")}));
    EXPECT_FALSE(enabled);
    // The archived passport's member got his row of zeros all the same.
    EXPECT_EQ(column(QStringLiteral("idk_ext"), QStringLiteral("num")), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(list.list()->currentIndex().row(), 0);
}

} // namespace
} // namespace territorial::test
