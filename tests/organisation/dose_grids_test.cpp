#include "dose_fixture.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/br_dos1.h"
#include "organisation/dose_grid.h"

#include "kit/banded_header.h"
#include "kit/number_edit.h"
#include "kit/row_grid.h"

#include "dbf/table.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using organisation::DoseKind;
using testing_support::ScriptedPrompts;

const QString n1 = QStringLiteral("00001");
const QString n2 = QStringLiteral("00002");
const QString n3 = QStringLiteral("00003");

QString warningOf(double dose) { return organisation::doseWarning(dose).value(0); }

TEST(DoseWarning, EachRangeHasItsWarningAndTheNoDoseMarkerNone)
{
    const QString over50 = QStringLiteral("Доза облучения больше 50 мЗв!");
    const QString over20 = QStringLiteral("Доза облучения больше 20 мЗв!");
    const QString under = QStringLiteral("Доза облучения меньше 0.1 мЗв!");
    const struct {
        double dose;
        QString warning;
    } cases[] = {{55, over50}, {50.001, over50}, {50, over20}, {20.5, over20}, {20, {}}, {0.1, {}},
                 {0.099, under}, {0, under},   {-2, under},   {-1, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(warningOf(c.dose), c.warning) << c.dose;
    EXPECT_EQ(organisation::doseWarning(55),
              (QStringList{QStringLiteral("Доза облучения больше 50 мЗв!"), QString(),
                           QStringLiteral("Вы  УВЕРЕНЫ  в величине дозы?")}));
}

class DoseGrids : public ::testing::Test, protected org_testing::DoseFixture {
protected:
    // The closing pass of a staff grid over the staff listed for `kind`.
    void closeStaffGrid(DoseKind kind)
    {
        dbf::Table person = open(u"person");
        organisation::restrictPersons(person, [kind](const dbf::Table& r) { return organisation::listedFor(r, kind); });
        dbf::Table periods = open(kind == DoseKind::External ? u"idk_ext" : u"idk_int");
        organisation::closeDoseGrid(person, kind, &periods, year, cod);
    }
    QByteArray bytes(const QString& table) const
    {
        QFile file(f.file(table + QStringLiteral(".dbf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DoseGrids, TheClosingPassMarksNegativesDerivesTheSumAndWritesThePeriodRow)
{
    const QString t = QStringLiteral("T");
    const struct {
        DoseKind kind;
        QVariantMap person;
        double d_own, d_sum, dose1;
    } cases[] = {
        // external -1 and internal 0: no dose at all
        {DoseKind::External, {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), -1}}, -1, -1, -1},
        {DoseKind::External, {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), -2}}, -1, -1, -1},
        {DoseKind::External,
         {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("d_ext"), 1.2}, {QStringLiteral("d_int"), 0.3}}, 1.2, 1.5, 1.2},
        {DoseKind::External,
         {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), -1}, {QStringLiteral("d_int"), 0.7}}, -1, 0.7, -1},
        // listed only in the internal grid, no external dose
        {DoseKind::Internal, {{QStringLiteral("idk_int"), true}, {QStringLiteral("d_int"), -1}}, -1, 0, -1},
        {DoseKind::Internal, {{QStringLiteral("int_gr"), 1}, {QStringLiteral("d_int"), 0.4}}, 0.4, 0.4, 0.4},
        {DoseKind::Internal,
         {{QStringLiteral("idk_int"), true}, {QStringLiteral("d_ext"), 2}, {QStringLiteral("d_int"), -3}}, -1, 2, -1},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString num = QStringLiteral("%1").arg(++n, 5, 10, QChar(u'0'));
        person(u"person", num, QStringLiteral("Лицо %1").arg(n), c.person);
    }
    closeStaffGrid(DoseKind::External);
    closeStaffGrid(DoseKind::Internal);
    n = 0;
    for (const auto& c : cases) {
        const QString num = QStringLiteral("%1").arg(++n, 5, 10, QChar(u'0'));
        const bool external = c.kind == DoseKind::External;
        EXPECT_EQ(field(QStringLiteral("person"), num, external ? QStringLiteral("d_ext") : QStringLiteral("d_int")), c.d_own)
            << n;
        EXPECT_DOUBLE_EQ(field(QStringLiteral("person"), num, QStringLiteral("d_sum")), c.d_sum) << n;
        EXPECT_EQ(field(external ? QStringLiteral("idk_ext") : QStringLiteral("idk_int"), num, QStringLiteral("dose1")),
                  c.dose1)
            << n;
        EXPECT_FALSE(byNum(external ? QStringLiteral("idk_int") : QStringLiteral("idk_ext")).contains(num)) << n;
    }
}

TEST_F(DoseGrids, AnExistingPeriodRowKeepsItsOtherDosesAndAnUnlistedPersonIsNotTouched)
{
    person(u"person", n1, QStringLiteral("Иванов"), {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 3}});
    person(u"person", n2, QStringLiteral("Петров"), {{QStringLiteral("d_ext"), -5}, {QStringLiteral("d_sum"), 7}});
    add(u"idk_ext", org_testing::row(year, cod, {{QStringLiteral("num"), n1}, {QStringLiteral("dose1"), 1},
                                                 {QStringLiteral("dose2"), 2}}));
    closeStaffGrid(DoseKind::External);
    EXPECT_EQ(f.rows(QStringLiteral("idk_ext")).size(), 1);
    EXPECT_EQ(field(QStringLiteral("idk_ext"), n1, QStringLiteral("dose1")), 3);
    EXPECT_EQ(field(QStringLiteral("idk_ext"), n1, QStringLiteral("dose2")), 2);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_ext")), -5);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_sum")), 7);
}

TEST_F(DoseGrids, TheCitizensGridsLeaveTheStaffsPeriodRowsAsTheyWere)
{
    // A staff member and a citizen of the same number.
    person(u"person", n1, QStringLiteral("Сотрудник"), {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 4}});
    add(u"idk_ext", org_testing::row(year, cod, {{QStringLiteral("num"), n1}, {QStringLiteral("dose1"), 4}}));
    person(u"person_a", n1, QStringLiteral("Гражданин"),
           {{QStringLiteral("idk_ext"), true}, {QStringLiteral("idk_int"), true}, {QStringLiteral("d_ext"), -2},
            {QStringLiteral("d_int"), 9}});
    person(u"person_a", n2, QStringLiteral("Другой"), {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("d_ext"), 1}});
    const QByteArray external = bytes(QStringLiteral("idk_ext"));
    const QByteArray internal = bytes(QStringLiteral("idk_int"));
    for (const char16_t* kind : {u"1", u"2"}) {
        ScriptedPrompts prompts;
        testing_support::whenModal([](QWidget* grid) {
            auto* exit = testing_support::child<QPushButton>(grid, QStringLiteral("exit"));
            exit->click();
        });
        organisation::IDK_Inf(state, f.dbf(), kind, u"a");
    }
    EXPECT_EQ(bytes(QStringLiteral("idk_ext")), external);
    EXPECT_EQ(bytes(QStringLiteral("idk_int")), internal);
    EXPECT_EQ(field(QStringLiteral("person_a"), n1, QStringLiteral("d_ext")), -1);
    EXPECT_EQ(field(QStringLiteral("person_a"), n1, QStringLiteral("d_sum")), 9);
    EXPECT_EQ(field(QStringLiteral("person_a"), n2, QStringLiteral("d_sum")), 1);
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_ext")), 4);
}

TEST_F(DoseGrids, AGridWithNobodyListedSaysSoAndOpensNothing)
{
    person(u"person", n1, QStringLiteral("Иванов"), {{QStringLiteral("idk_int"), true}});
    person(u"person_a", n1, QStringLiteral("Петров"), {{QStringLiteral("idk_ext"), true}});
    ScriptedPrompts prompts;
    prompts.acknowledge();
    organisation::IDK_Inf(state, f.dbf(), u"1", u"c");
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0], QStringList{QStringLiteral("Список персонала пуст")});
}

class DoseGridForm : public DoseGrids {
protected:
    DoseGridForm()
    {
        person(u"person", n1, QStringLiteral("Алексеев"), {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 55}});
        person(u"person", n2, QStringLiteral("Борисов"), {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("d_ext"), 1}});
        person(u"person", n3, QStringLiteral("Васильев"), {{QStringLiteral("idk_int"), true}, {QStringLiteral("d_ext"), 30}});
    }
    void openGrid()
    {
        staff = open(u"person");
        organisation::restrictPersons(staff, [](const dbf::Table& r) { return organisation::listedFor(r, DoseKind::External); });
        periods = open(u"idk_ext");
        form = std::make_unique<organisation::DoseGrid>(state, staff, DoseKind::External, &periods);
        form->show();
    }
    kit::RowGrid* grid() const { return form->grid(); }
    void typeDose(int row, double dose)
    {
        grid()->model()->setData(grid()->model()->index(row, 1), dose);
    }

    dbf::Table staff;
    dbf::Table periods;
    std::unique_ptr<organisation::DoseGrid> form;
};

TEST_F(DoseGridForm, ListsOnlyThePersonsOfItsKindAndWarnsEachTimeADoseCellIsLeft)
{
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    openGrid();
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(grid()->model()->index(1, 0).data().toString(), QStringLiteral("Борисов"));
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(0, 1));
    grid()->setCurrentIndex(grid()->model()->index(1, 1)); // 55 left unchanged
    typeDose(1, -2);
    grid()->setCurrentIndex(grid()->model()->index(0, 1)); // -2 left
    typeDose(0, -1);
    grid()->setCurrentIndex(grid()->model()->index(1, 1)); // -1: no warning
    grid()->setCurrentIndex(grid()->model()->index(1, 0)); // -2 again, left unchanged
    grid()->setCurrentIndex(grid()->model()->index(0, 0)); // from the name column: nothing
    const QList<QStringList> shown = prompts.messages();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].value(0), QStringLiteral("Доза облучения больше 50 мЗв!"));
    EXPECT_EQ(shown[1].value(0), QStringLiteral("Доза облучения меньше 0.1 мЗв!"));
    EXPECT_EQ(shown[2].value(0), QStringLiteral("Доза облучения меньше 0.1 мЗв!"));
}

TEST_F(DoseGridForm, GoingToTheExitLeavesTheCellAndTheExitBringsTheRowsIntoLine)
{
    ScriptedPrompts prompts;
    prompts.acknowledge();
    openGrid();
    typeDose(1, -2);
    grid()->setCurrentIndex(grid()->model()->index(1, 1));
    prompts.acknowledge(); // leaving 55 for row 2 above
    auto* exit = testing_support::child<QPushButton>(form.get(), QStringLiteral("exit"));
    testing_support::focusOn(grid());
    testing_support::focusOn(exit); // -2 left for the button
    exit->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_ext")), -1);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_sum")), -1);
    EXPECT_EQ(field(QStringLiteral("idk_ext"), n2, QStringLiteral("dose1")), -1);
    EXPECT_EQ(field(QStringLiteral("idk_ext"), n1, QStringLiteral("dose1")), 55);
    EXPECT_FALSE(byNum(QStringLiteral("idk_ext")).contains(n3));
}

// The access key leaves the focus in the open cell: the cell is written first,
// so the closing pass brings the typed -2 into line and nothing writes it back.
TEST_F(DoseGridForm, TheAccessKeyCommitsTheOpenCellBeforeTheClosingPass)
{
    ScriptedPrompts prompts;
    openGrid();
    testing_support::focusOn(grid());
    const QModelIndex cell = grid()->model()->index(0, 1);
    ASSERT_EQ(grid()->currentIndex(), cell);
    grid()->edit(cell);
    QApplication::processEvents();
    auto* editor = qobject_cast<kit::NumberEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    testing_support::typeText(editor, QStringLiteral("-2"));
    // keyClick refuses Cyrillic keys; the event it would send, with its text.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key(u'Х'), QStringLiteral("х"), Qt::AltModifier);
    for (int i = 0; i < 100 && form->isVisible(); ++i)
        QTest::qWait(10); // the button's animated click
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_ext")), -1);
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_sum")), -1);
    EXPECT_EQ(field(QStringLiteral("idk_ext"), n1, QStringLiteral("dose1")), -1);
}

TEST_F(DoseGridForm, EscapeClosesAnEditableGridWithoutTheClosingPass)
{
    ScriptedPrompts prompts;
    openGrid();
    typeDose(1, -2);
    testing_support::pressKey(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_ext")), -2);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_sum")), 0);
    EXPECT_TRUE(f.rows(QStringLiteral("idk_ext")).isEmpty());
}

TEST_F(DoseGridForm, OnePressOfEscapeLeavesAlsoWhenTheCursorHasOpenedACell)
{
    ScriptedPrompts prompts;
    prompts.acknowledge(); // 55 left
    openGrid();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(0, 0));
    grid()->setCurrentIndex(grid()->model()->index(0, 1));
    QWidget* cell = QApplication::focusWidget();
    ASSERT_TRUE(cell && cell != grid() && grid()->isAncestorOf(cell)) << "the cursor opens the cell";
    testing_support::pressKey(cell, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(f.rows(QStringLiteral("idk_ext")).isEmpty()) << "no closing pass";
}

TEST_F(DoseGridForm, AnArchivedYearShowsTheDosesTakesNoEntryAndWritesNothing)
{
    state.glyeare = false;
    ScriptedPrompts prompts;
    const QByteArray before = bytes(QStringLiteral("person"));
    openGrid();
    EXPECT_FALSE(grid()->model()->flags(grid()->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid()->model()->index(0, 1).data().toString(), QStringLiteral("55.000"));
    grid()->setCurrentIndex(grid()->model()->index(1, 1));
    testing_support::pressKey(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    testing_support::child<QPushButton>(form.get(), QStringLiteral("exit"))->click();
    EXPECT_FALSE(form->isVisible());
    form.reset();
    staff.close();
    periods.close();
    EXPECT_EQ(bytes(QStringLiteral("person")), before);
    EXPECT_TRUE(f.rows(QStringLiteral("idk_ext")).isEmpty());
}

TEST_F(DoseGrids, TheEquivalentDosesGridMarksNegativesOnLeaving)
{
    person(u"person", n1, QStringLiteral("Иванов"),
           {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_eqv11"), -3}, {QStringLiteral("d_eqv13"), 150},
            {QStringLiteral("d_eqv16"), -0.5}});
    person(u"person", n2, QStringLiteral("Петров"), {{QStringLiteral("d_eqv12"), -3}}); // not counted
    dbf::Table staff = open(u"person");
    organisation::restrictPersons(staff, [](const dbf::Table& r) { return r.logical(u"idk_ext"); });
    {
        organisation::Br_dos1 grid(state, staff, 1);
        grid.show();
        EXPECT_EQ(grid.grid()->model()->rowCount(), 1);
        const auto* model = grid.grid()->model();
        auto* header = qobject_cast<kit::BandedHeader*>(grid.grid()->horizontalHeader());
        ASSERT_TRUE(header);
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(bool(model->flags(model->index(0, column)) & Qt::ItemIsEditable), column >= 4 && column <= 6)
                << column;
            EXPECT_EQ(header->columnDisabled(column), column == 7) << column;
        }
        testing_support::pressKey(&grid, Qt::Key_Escape); // only the exit button closes it
        EXPECT_TRUE(grid.isVisible());
        testing_support::child<QPushButton>(&grid, QStringLiteral("exit"))->click();
        EXPECT_FALSE(grid.isVisible());
    }
    staff.close();
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_eqv11")), -1);
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_eqv13")), 150);
    EXPECT_EQ(field(QStringLiteral("person"), n1, QStringLiteral("d_eqv16")), -1);
    EXPECT_EQ(field(QStringLiteral("person"), n2, QStringLiteral("d_eqv12")), -3);
}

} // namespace
