#include "territorial/passport/edt_p02o.h"
#include "territorial/passport/edt_p3cn.h"
#include "territorial/passport/edt_p3mn.h"
#include "territorial/passport/edt_p5o.h"

#include "dbf/table.h"
#include "form_driver.h"
#include "kit/number_edit.h"
#include "kit/row_grid.h"
#include "mkdata/data_folder.h"
#include "mkdata/shipped_layout.h"
#include "scripted_prompts.h"
#include "territorial/shell/state.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::focusOn;
using testing_support::pressKey;
using testing_support::ScriptedPrompts;

// A dbf folder made from the shipped data with one passport, its card row and
// the working passport's globals.
class Sections : public testing::Test {
protected:
    void SetUp() override { work(QStringLiteral("05bXWcp00001")); }

    void work(const QString& cod, bool archived = false)
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QDir(dir_->path()).mkpath(QStringLiteral("dbf"));
        mkdata::buildDbfFolder(mkdata::shippedDataFolders(mkdata::Program::Territorial), dbf());
        state = State();
        state.gnyearw = QStringLiteral("2007");
        state.gccodpr = cod;
        state.gcstrf = state.gnyearw + cod;
        state.gctype = cod.mid(5, 1);
        state.glyeare = !archived;
        state.name_w1 = QStringLiteral("Завод     2007 год.");
        // Section 2's tables, where this build does not ship them yet.
        for (const char* t : {"lim_v", "lim_s", "san_zone", "obs_zn1", "obs_zn2"})
            if (!dbf::Table::exists(path(QString::fromLatin1(t)))) {
                dbf::Table::create(path(QString::fromLatin1(t)), {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}});
                add(QStringLiteral("f_tableD"), {{QStringLiteral("file_n"), QString::fromLatin1(t)},
                                                 {QStringLiteral("file_e"), QStringLiteral("dbf")},
                                                 {QStringLiteral("file_i"), QStringLiteral("year+cod")}});
            }
        add(QStringLiteral("common"), passport());
    }

    QString dbf() const { return dir_->path() + QStringLiteral("/dbf"); }
    QString path(const QString& table) const { return dbf() + u'/' + table + QStringLiteral(".dbf"); }
    QVariantMap passport(QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("year"), state.gnyearw);
        more.insert(QStringLiteral("cod"), state.gccodpr);
        return more;
    }
    void add(const QString& table, const QVariantMap& row) const { dbf::Table::open(path(table)).append(row); }
    void setCard(const QVariantMap& values) const
    {
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        common.first();
        common.setRecord(values);
    }
    QList<QVariantMap> rows(const QString& table) const
    {
        QList<QVariantMap> out;
        dbf::Table t = dbf::Table::open(path(table));
        for (bool ok = t.first(); ok; ok = t.next())
            out << t.record();
        return out;
    }
    QVariant card(const char* field) const { return rows(QStringLiteral("common")).at(0).value(QString::fromLatin1(field)); }

    std::unique_ptr<QTemporaryDir> dir_;
    State state;
};

TEST_F(Sections, PermitsWithoutDatesAndNumberGoOnExitOthersStay)
{
    bool page_e2 = false;
    {
        EdtP02oForm form(state, dbf(), page_e2);
        form.show();
        auto* licences = child<kit::RowGrid>(&form, QStringLiteral("licence"));
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        licences->rows().setData(licences->rows().index(0, 3), QStringLiteral("только виды работ"));
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        licences->rows().setData(licences->rows().index(1, 2), QStringLiteral("ЛО-77-01-000123"));
        form.pages()->setCurrentIndex(1);
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        auto* conclusions = child<kit::RowGrid>(&form, QStringLiteral("san_pasp"));
        conclusions->rows().setData(conclusions->rows().index(0, 0), QDate(2007, 2, 1));
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        form.pages()->setCurrentIndex(2);
        EXPECT_TRUE(child<QWidget>(&form, QStringLiteral("rowFrame"))->isHidden()) << "the norms page has no rows";
        child<QPushButton>(&form, QStringLiteral("exit"))->click();
        EXPECT_FALSE(form.isVisible());
    }
    const QList<QVariantMap> licences = rows(QStringLiteral("licence"));
    ASSERT_EQ(licences.size(), 1);
    EXPECT_EQ(licences.at(0).value(QStringLiteral("number")).toString().trimmed(), QStringLiteral("ЛО-77-01-000123"));
    EXPECT_EQ(licences.at(0).value(QStringLiteral("cod")).toString(), state.gccodpr);
    const QList<QVariantMap> conclusions = rows(QStringLiteral("san_pasp"));
    ASSERT_EQ(conclusions.size(), 1);
    EXPECT_EQ(conclusions.at(0).value(QStringLiteral("date_st")).toDate(), QDate(2007, 2, 1));
    EXPECT_FALSE(page_e2) << "no flag set";
}

TEST_F(Sections, ClearingAFlagIsRefusedWhileItsDataExist)
{
    struct Case {
        const char* what;
        const char* flag;
        const char* table; // a row of the passport there; nullptr: none
        QVariantMap row;
        QVariantMap cardValues;
        QStringList refusal; // empty: cleared
    };
    const QString held = QStringLiteral("Имеются ранее введенные данные");
    const QString held2 = QStringLiteral("Имеются ранее  введенные  данные");
    const Case cases[] = {
        {"emission limits entered", "limv_yn", "lim_v", {}, {}, {held, QStringLiteral(" "), QStringLiteral("Проверьте раздел 2.1 паспорта!")}},
        {"discharge limits entered", "lims_yn", "lim_s", {}, {}, {held, QStringLiteral(" "), QStringLiteral("Проверьте раздел 2.2 паспорта!")}},
        {"a dose rate at the zone's border alone", "sz_yn", nullptr, {}, {{QStringLiteral("ext_av"), 0.2}},
         {held2, QStringLiteral(" "), QStringLiteral("Проверьте разделы 2.3-4 паспорта!")}},
        {"food rows of the zone", "oz_yn", "obs_zn2", {}, {},
         {held2, QStringLiteral(" "), QStringLiteral("Проверьте разделы 2.5, 3.2 и 3.3 паспорта!")}},
        {"population with people", "oz_yn", "dose_c", {{QStringLiteral("popl"), 10.0}}, {},
         {held2, QStringLiteral(" "), QStringLiteral("Проверьте разделы 2.5, 3.2 и 3.3 паспорта!")}},
        {"population without people", "oz_yn", "dose_c", {{QStringLiteral("popl"), 0.0}}, {}, {}},
        {"another passport's limits", "limv_yn", "lim_v", {{QStringLiteral("cod"), QStringLiteral("05bXWcp00002")}}, {}, {}},
        {"nothing entered", "sz_yn", nullptr, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        QVariantMap values = c.cardValues;
        values.insert(QString::fromLatin1(c.flag), true);
        values.insert(QStringLiteral("ava_sz"), true);
        values.insert(QStringLiteral("asa_sz"), true);
        setCard(values);
        if (c.table) {
            QVariantMap row = passport();
            for (auto it = c.row.begin(); it != c.row.end(); ++it)
                row.insert(it.key(), it.value());
            add(QString::fromLatin1(c.table), row);
        }
        ScriptedPrompts prompts;
        if (!c.refusal.isEmpty())
            prompts.acknowledge();
        bool page_e2 = false;
        EdtP02oForm form(state, dbf(), page_e2);
        form.show();
        form.pages()->setCurrentIndex(2);
        auto* box = child<QCheckBox>(&form, QString::fromLatin1(c.flag));
        focusOn(box);
        box->click();
        const bool refused = !c.refusal.isEmpty();
        EXPECT_EQ(box->isChecked(), refused);
        EXPECT_EQ(card(c.flag).toBool(), refused);
        if (refused) {
            EXPECT_EQ(prompts.messages(), QList<QStringList>{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        // Only the sanitary zone's flag takes its two companions with it.
        const bool companions = refused || QByteArrayView(c.flag) != "sz_yn";
        EXPECT_EQ(card("ava_sz").toBool(), companions);
        EXPECT_EQ(card("asa_sz").toBool(), companions);
        child<QPushButton>(&form, QStringLiteral("exit"))->click();
        EXPECT_EQ(page_e2, refused);
    }
}

TEST_F(Sections, SectionTwoIsOpenedByAnyFlagButNotTouchedForAMedicalPassport)
{
    setCard({{QStringLiteral("limv_yn"), true}});
    bool page_e2 = false;
    {
        EdtP02oForm form(state, dbf(), page_e2);
        form.show();
        form.leave();
    }
    EXPECT_TRUE(page_e2);

    work(QStringLiteral("05bXWmp00001"));
    bool untouched = true;
    EdtP02oForm form(state, dbf(), untouched);
    EXPECT_FALSE(form.pages()->isTabEnabled(2));
    form.show();
    form.leave();
    EXPECT_TRUE(untouched);
}

TEST_F(Sections, AnArchivedPassportsSectionsChangeNothing)
{
    work(QStringLiteral("05bXWcp00001"), true);
    add(QStringLiteral("licence"), passport());
    add(QStringLiteral("accident"), passport());
    bool page_e2 = false;
    {
        EdtP02oForm form(state, dbf(), page_e2);
        form.show();
        EXPECT_TRUE(child<QWidget>(&form, QStringLiteral("rowFrame"))->isHidden());
        auto* licences = child<kit::RowGrid>(&form, QStringLiteral("licence"));
        EXPECT_FALSE(licences->rows().flags(licences->rows().index(0, 2)) & Qt::ItemIsEditable);
        EXPECT_FALSE(child<QCheckBox>(&form, QStringLiteral("oz_yn"))->isEnabled());
        form.leave();
    }
    EXPECT_EQ(rows(QStringLiteral("licence")).size(), 1) << "the exit removes no rows";
    {
        EdtP5oForm form(state, dbf());
        form.show();
        EXPECT_TRUE(child<QWidget>(&form, QStringLiteral("rowFrame"))->isHidden());
        focusOn(child<QWidget>(&form, QStringLiteral("accident")));
        pressKey(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << "Escape closes the accidents";
    }
}

TEST_F(Sections, AnEmptyAccidentStaysAndTypedOnesComeBack)
{
    {
        EdtP5oForm form(state, dbf());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("4.  Радиационные происшествия,  аварии"));
        form.show();
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        child<QPushButton>(&form, QStringLiteral("add"))->click();
        auto* grid = child<kit::RowGrid>(&form, QStringLiteral("accident"));
        grid->rows().setData(grid->rows().index(1, 0), QDate(2007, 6, 1));
        grid->rows().setData(grid->rows().index(1, 1), QStringLiteral("Утеря источника"));
        form.close();
        EXPECT_FALSE(form.isVisible()) << "the close box leaves it";
    }
    const QList<QVariantMap> accidents = rows(QStringLiteral("accident"));
    ASSERT_EQ(accidents.size(), 2);
    EXPECT_TRUE(accidents.at(0).value(QStringLiteral("date")).toDate().isNull());
    EXPECT_EQ(accidents.at(1).value(QStringLiteral("extract")).toString(), QStringLiteral("Утеря источника"));
    EdtP5oForm again(state, dbf());
    auto* grid = child<kit::RowGrid>(&again, QStringLiteral("accident"));
    EXPECT_EQ(grid->rows().data(grid->rows().index(1, 0)).toString(), QStringLiteral("01.06.2007"));
    EXPECT_EQ(grid->currentIndex(), grid->rows().index(0, 0)) << "opened on the first row, first column";
}

// Section 3 of an organisation with an observation zone.
class Population : public Sections {
protected:
    void open(bool archived = false, QVariantMap doses = {})
    {
        work(QStringLiteral("05bXWcp00001"), archived);
        setCard({{QStringLiteral("oz_yn"), true}});
        if (!doses.isEmpty())
            add(QStringLiteral("dose_c"), passport(doses));
        form = std::make_unique<EdtP3cnForm>(state, dbf());
        form->show();
        form->pages()->setCurrentIndex(1);
    }
    kit::NumberEdit* box(const char* name) const { return child<kit::NumberEdit>(form.get(), QString::fromLatin1(name)); }
    // Types a value into a box and leaves it for the next one.
    void enter(const char* name, const QString& text, const char* next)
    {
        focusOn(box(name));
        box(name)->setText(text);
        focusOn(box(next));
    }

    std::unique_ptr<EdtP3cnForm> form;
};

TEST_F(Population, TheZoneRowIsMadeOnlyWhereItMayBe)
{
    struct Case {
        const char* what;
        bool zone, archived;
        int rows;
    };
    const Case cases[] = {{"no observation zone", false, false, 0}, {"a zone", true, false, 1}, {"archived", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        work(QStringLiteral("05bXWcp00001"), c.archived);
        setCard({{QStringLiteral("oz_yn"), c.zone}});
        EdtP3cnForm f(state, dbf());
        EXPECT_EQ(f.pages()->isTabEnabled(1), c.zone);
        EXPECT_EQ(rows(QStringLiteral("dose_c")).size(), c.rows);
        EXPECT_EQ(child<QLineEdit>(&f, QStringLiteral("popl"))->text(), QString());
    }
}

TEST_F(Population, ThePopulationCheck)
{
    struct Case {
        const char* what;
        const char* box;
        QString text;
        const char* next;
        QStringList message;
        QString col_popl, popl_1;
    };
    const QString inequality = QStringLiteral("Нарушенние неравенства по численности!");
    const Case cases[] = {
        {"a dose without people", "col_popl", QStringLiteral("0.5"), "popl_1",
         {QStringLiteral("Не введена  численность  населения"), QStringLiteral(" "), QStringLiteral("при  введенной  коллективной  дозе!")},
         QString(), QString()},
        {"more above 1 mSv than people", "popl_1", QStringLiteral("150"), "popl_2", {inequality}, QStringLiteral("0.500000"), QString()},
        {"a negative number of people", "popl", QStringLiteral("-3"), "col_popl",
         {QStringLiteral("Данная величина  НЕ  МОЖЕТ  быть отрицательной!")}, QStringLiteral("0.500000"), QStringLiteral("20")},
        {"a negative quota", "quota", QStringLiteral("-1"), "popl", {}, QStringLiteral("0.500000"), QStringLiteral("20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool noPeople = QByteArrayView(c.box) == "col_popl";
        open(false, {{QStringLiteral("popl"), noPeople ? 0.0 : 100.0}, {QStringLiteral("popl_1"), 20.0},
                     {QStringLiteral("col_popl"), noPeople ? 0.0 : 0.5}});
        ScriptedPrompts prompts;
        if (!c.message.isEmpty())
            prompts.acknowledge();
        enter(c.box, c.text, c.next);
        EXPECT_EQ(prompts.messages(), c.message.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.message});
        EXPECT_EQ(QApplication::focusWidget(), box(c.message.isEmpty() ? c.next : c.box));
        EXPECT_EQ(box("col_popl")->text(), c.col_popl);
        EXPECT_EQ(box("popl_1")->text(), c.popl_1);
    }
}

TEST_F(Population, ANegativeValueThatCameWithTheDataTakesTheFocusToItsBox)
{
    open(false, {{QStringLiteral("popl"), 100.0}, {QStringLiteral("popl_2"), -4.0}});
    ScriptedPrompts prompts;
    prompts.acknowledge();
    enter("popl", QStringLiteral("120"), "col_popl");
    EXPECT_EQ(QApplication::focusWidget(), box("popl_2"));
    prompts.acknowledge();
    form->leave();
    EXPECT_TRUE(form->isVisible()) << "not left while the box holds a negative value";
    box("popl_2")->setText(QStringLiteral("4"));
    form->leave();
    EXPECT_FALSE(form->isVisible());
    const QVariantMap row = rows(QStringLiteral("dose_c")).at(0);
    EXPECT_EQ(row.value(QStringLiteral("popl")).toDouble(), 120);
    EXPECT_EQ(row.value(QStringLiteral("popl_2")).toDouble(), 4);
}

TEST_F(Population, ValuesLeftThroughTheExitAreStoredAndShownAgain)
{
    open();
    enter("popl", QStringLiteral("200"), "col_popl");
    enter("col_popl", QStringLiteral("0.3"), "quota");
    EXPECT_EQ(child<QLineEdit>(form.get(), QStringLiteral("mean_popl"))->text(), QStringLiteral("1.500"));
    box("quota")->setText(QStringLiteral("0.1"));
    child<QPushButton>(form.get(), QStringLiteral("exit"))->click();
    const QList<QVariantMap> stored = rows(QStringLiteral("dose_c"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).value(QStringLiteral("popl")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(stored.at(0).value(QStringLiteral("col_popl")).toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(stored.at(0).value(QStringLiteral("quota")).toDouble(), 0.1);
    EdtP3cnForm again(state, dbf());
    EXPECT_EQ(child<QLineEdit>(&again, QStringLiteral("popl"))->text(), QStringLiteral("200"));
}

TEST_F(Sections, PersonnelSummaryShowsTotalsAndMeansAndStoresEdits)
{
    setCard({{QStringLiteral("pers_a"), 4.0}, {QStringLiteral("col_a"), 0.01}, {QStringLiteral("pers_b"), 0.0},
             {QStringLiteral("col_b"), 0.002}});
    ScriptedPrompts prompts;
    EdtP3cnForm form(state, dbf());
    form.show();
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("mean_a"))->text(), QStringLiteral("2.500"));
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("mean_b"))->text(), QString()) << "no people, no mean";
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("pers_t"))->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("mean_t"))->text(), QStringLiteral("3.000"));
    auto* band = child<kit::NumberEdit>(&form, QStringLiteral("prs_b3"));
    focusOn(band);
    band->setText(QStringLiteral("7"));
    focusOn(child<QWidget>(&form, QStringLiteral("pers_a")));
    EXPECT_EQ(card("prs_b3").toDouble(), 7);
    EXPECT_FALSE(child<QTabWidget>(&form, QStringLiteral("pages"))->isTabEnabled(1)) << "no observation zone";
}

TEST_F(Sections, TheDoseFormRemindersComeOncePerOpeningAndNotWhenArchived)
{
    for (const bool archived : {false, true}) {
        SCOPED_TRACE(archived ? "archived" : "editable");
        work(QStringLiteral("05bXWmp00001"), archived);
        ScriptedPrompts prompts;
        if (!archived)
            prompts.acknowledge().acknowledge();
        EdtP3mnForm form(state, dbf());
        form.show();
        for (int i = 0; i < 2; ++i) {
            Q_EMIT form.pages()->tabBarClicked(0);
            Q_EMIT form.pages()->tabBarClicked(1);
        }
        const QList<QStringList> reminders{{QStringLiteral("Предварительно НЕОБХОДИМО заполнить форму №1-ДОЗ")},
                                           {QStringLiteral("Предварительно НЕОБХОДИМО заполнить форму №3-ДОЗ")}};
        EXPECT_EQ(prompts.messages(), archived ? QList<QStringList>{} : reminders);
    }
}

TEST_F(Sections, MedicalSummaryGetsItsRowAndTotalOnEveryOpeningArchivedToo)
{
    work(QStringLiteral("05bXWmp00001"), true);
    {
        EdtP3mnForm form(state, dbf());
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("sum_sd"))->text(), QString()) << "no procedures";
    }
    ASSERT_EQ(rows(QStringLiteral("met_dosf")).size(), 1);
    {
        dbf::Table m = dbf::Table::open(path(QStringLiteral("met_dosf")));
        m.first();
        m.setRecord({{QStringLiteral("fpr_1"), 300.0}, {QStringLiteral("fpr_4"), 100.0}, {QStringLiteral("fkd_1"), 0.01},
                     {QStringLiteral("fkd_4"), 0.2}, {QStringLiteral("sum_dos"), 0.21}, {QStringLiteral("sum_pr"), 5.0}});
    }
    EdtP3mnForm form(state, dbf());
    const QVariantMap row = rows(QStringLiteral("met_dosf")).at(0);
    EXPECT_EQ(row.value(QStringLiteral("sum_pr")).toDouble(), 400);
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("sum_pr"))->text(), QStringLiteral("400"));
    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("sum_sd"))->text(), QStringLiteral("0.53"));
    EXPECT_EQ(rows(QStringLiteral("met_dosf")).size(), 1);
}

} // namespace
} // namespace territorial::test
