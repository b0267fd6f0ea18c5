#include "earlier_folder.h"

#include "dbfread.h"
#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose_earlier/calkr.h"
#include "territorial/form3dose_earlier/f3_old.h"

#include "dbf/table.h"
#include "kit/number_edit.h"

#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

// The hub with stand-in forms that record what they were opened on.
class EarlierHub : public EarlierFolder {
protected:
    F3OldForms forms()
    {
        F3OldForms f;
        f.patient = [this](F3OldTables&, State&, const QString& g_age, const QString& s_age) {
            opened << s("patient ") + g_age + s_age;
            hidden = hidden && !hub->isVisible();
        };
        f.br_dos3 = [this](F3OldTables& tables, State& st, const QString& nam_d) {
            opened << s("grid ") + st.gcstrf + u' ' + nam_d;
            tables.wrk1.seek(st.gcstrf);
            for (auto it = typed.begin(); it != typed.end(); ++it)
                tables.wrk1.setValue(it.key(), it.value());
        };
        f.f3_info = [this](F3OldTables&, State&) { opened << s("info"); };
        return f;
    }
    void open()
    {
        hub = std::make_unique<F3OldForm>(state, dbf(), *reports, forms());
        hub->show();
    }
    void leave()
    {
        child<QPushButton>(hub.get(), s("exit"))->click();
        hub.reset();
    }

    std::unique_ptr<F3OldForm> hub;
    QStringList opened;
    QVariantMap typed;
    bool hidden = true;
};

TEST_F(EarlierHub, TheRebuildOfRowTenByCase)
{
    struct Case {
        const char* name;
        bool children, adults, all;
        double fcpr_11, fcd_111;
    };
    const Case cases[] = {
        {"children and adults add up", true, true, true, 30, 0.3},
        {"children alone", true, false, false, 10, 0.1},
        {"adults alone replace a typed row", false, true, true, 20, 0.2},
        {"neither: a typed row stays", false, false, true, 99, 0},
        {"neither and no row: zeros", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work();
        if (c.children)
            addRow(s("1"), s("1"), {{s("fcpr_11"), 10.0}, {s("fcd_111"), 0.1}, {s("fcis_3"), 1.0}});
        if (c.adults)
            addRow(s("1"), s("2"), {{s("fcpr_11"), 20.0}, {s("fcd_111"), 0.2}});
        if (c.all)
            addRow(s("1"), s("0"), {{s("fcpr_11"), 99.0}});
        F3OldTables tables(state, dbf());
        calkr(tables);
        tables.wrk1.close();
        const QVariantMap all = row(s("10"));
        ASSERT_FALSE(all.isEmpty());
        EXPECT_EQ(all.value(s("fcpr_11")).toDouble(), c.fcpr_11);
        EXPECT_DOUBLE_EQ(all.value(s("fcd_111")).toDouble(), c.fcd_111);
        int rowsTen = 0;
        for (const QVariantMap& r : rows(s("dos3o")))
            rowsTen += r.value(s("age")).toString() == u"0" ? 1 : 0;
        EXPECT_EQ(rowsTen, 1);
    }
}

TEST_F(EarlierHub, AnEditablePassportGetsItsPeopleRowAndItsSummaryOnLeaving)
{
    addRow(s("1"), s("2"), {{s("fcpr_11"), 100.0}, {s("fcd_11"), 0.1}, {s("fcpr_111"), 50.0}, {s("fcd_111"), 0.05}});
    addRow(s("2"), s("0"), {{s("fcpr_13"), 10.0}, {s("fcd_13"), 0.2}, {s("fcpr_75"), 4.0}, {s("fcd_75"), 0.004}});
    addRow(s("2"), s("1"), {{s("fcpr_13"), 1000.0}}); // only an import brings such a row
    open();
    EXPECT_EQ(hub->windowTitle(), QStringLiteral("Составление/просмотр формы №3-ДОЗ"));
    EXPECT_FALSE(hub->windowFlags() & Qt::WindowCloseButtonHint);
    testing_support::pressKey(hub.get(), Qt::Key_Escape);
    EXPECT_TRUE(hub->isVisible()) << "Escape does not close the hub";
    EXPECT_TRUE(hub->butt_r());
    ASSERT_EQ(rows(s("peopleo")).size(), 1);
    leave();
    const QVariantMap met = rows(s("met_dosf")).value(0);
    EXPECT_EQ(met.value(s("fpr_1")).toDouble(), 100);
    EXPECT_EQ(met.value(s("fpr_3")).toDouble(), 10);
    EXPECT_EQ(met.value(s("fpr_5")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(met.value(s("fsd_1")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(met.value(s("fsd_3")).toDouble(), 20);
    EXPECT_EQ(met.value(s("sum_pr")).toDouble(), 114);
    EXPECT_DOUBLE_EQ(met.value(s("sum_dos")).toDouble(), 0.304);
    // The kinds without procedures hold zeros, which other readers see as such.
    const QVariantMap independent = testing_support::readByDbfread(path(s("met_dosf"))).value(0);
    for (const char* zero : {"fpr_2", "fkd_2", "fsd_2", "fpr_6", "fkd_6", "fsd_6"}) {
        EXPECT_FALSE(independent.value(s(zero)).isNull()) << zero;
        EXPECT_EQ(independent.value(s(zero)).toDouble(), 0) << zero;
    }
}

TEST_F(EarlierHub, AReadOnlyPassportIsNotRebuiltAndLeavesNoSummary)
{
    work(true);
    addRow(s("1"), s("2"), {{s("fcpr_11"), 100.0}});
    open();
    EXPECT_FALSE(child<kit::NumberEdit>(hub.get(), s("human"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(hub.get(), s("remove"))->isVisible());
    EXPECT_TRUE(rows(s("peopleo")).isEmpty());
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    hub->calculated();
    hub->measured();
    hub->reference();
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Информации по данному вопросу в базе данных нет!")},
                                  {QStringLiteral("Информации по данному вопросу в базе данных НЕТ.")},
                                  {QStringLiteral("Для получения справки нужно указать:"), {},
                                   QStringLiteral("Число жителей и/или число пациентов.")}}));
    hub->children();
    EXPECT_EQ(opened, QStringList{QStringLiteral("patient 1   ( дети 0 - 14 лет )")});
    EXPECT_TRUE(hidden);
    leave();
    EXPECT_TRUE(row(s("10")).isEmpty());
    EXPECT_TRUE(rows(s("met_dosf")).isEmpty());
}

TEST_F(EarlierHub, DoseButtonsOpenTheGridOnTheirRowAndPutTheKeyBack)
{
    open();
    const QString key = state.gcstrf;
    ScriptedPrompts prompts;
    prompts.acknowledge().answer(true);
    hub->calculated();
    hub->calculated();
    typed = {{s("fcpr_11"), 7.0}};
    hub->measured();
    EXPECT_EQ(prompts.messages().value(0),
              QStringList{QStringLiteral("Предварительно рекомендуется заполнить форму \"Пациенты\"!")});
    EXPECT_EQ(opened, (QStringList{s("grid ") + key + QStringLiteral(" (рассчитанные дозы)    все пациенты"),
                                   s("grid ") + key + QStringLiteral(" (рассчитанные дозы)    все пациенты"),
                                   s("grid ") + key + QStringLiteral("2 (измеренные дозы)  ")}));
    EXPECT_EQ(state.gcstrf, key);
    EXPECT_EQ(row(s("20")).value(s("fcpr_11")).toDouble(), 7);
}

TEST_F(EarlierHub, RemovalDeletesOnlyTheFormsRows)
{
    addRow(s("1"), s("1"), {{s("fcpr_11"), 1.0}});
    addRow(s("2"), s("0"), {});
    add(s("patient"), {{s("age"), s("1")}});
    open();
    ScriptedPrompts prompts;
    prompts.answer(false).answer(true).acknowledge().acknowledge();
    hub->remove();
    EXPECT_EQ(rows(s("dos3o")).size(), 3);
    hub->remove();
    EXPECT_TRUE(rows(s("dos3o")).isEmpty());
    EXPECT_EQ(rows(s("patient")).size(), 1);
    EXPECT_EQ(rows(s("peopleo")).size(), 1);
    hub->calculated();
    EXPECT_EQ(prompts.messages().value(1), QStringList{QStringLiteral("Информации по данному вопросу в базе данных нет!")});
    leave();
    EXPECT_EQ(rows(s("met_dosf")).value(0).value(s("sum_pr")).toDouble(), 0);
}

TEST_F(EarlierHub, ReferenceOpensWithTheSecondPatientsAlone)
{
    open();
    dbf::Table people = dbf::Table::open(path(s("peopleo")));
    people.first();
    people.setValue(u"patient2", 3.0);
    people.close();
    hub->reference();
    EXPECT_EQ(opened, QStringList{s("info")});
}

} // namespace
} // namespace territorial::test
