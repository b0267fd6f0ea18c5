#include "form3_folder.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/edt_brft.h"

#include "dbf/table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QStackedWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

const QStringList emptyTable{QStringLiteral("Информация НЕ заведена!")};

// The hub with stand-in forms: the editor of tables 1000 to 2100 writes
// `typed` into the record pair the hub positioned and records what it was given.
class Form3Hub : public Form3Folder {
protected:
    Form3Forms forms()
    {
        Form3Forms f;
        f.d31 = [this](Form3Tables& tables, State&, bool c_ri, const QString& n_form) {
            opened << (c_ri ? s("calculated ") : s("measured ")) + n_form;
            hubHidden = hubHidden && !hub->isVisible();
            for (auto it = typed.begin(); it != typed.end(); ++it)
                tables.wrk1.setValue(it.key(), it.value());
        };
        return f;
    }
    void open()
    {
        hub = std::make_unique<EdtBrftForm>(state, dbf(), *reports, forms());
        hub->show();
    }

    std::unique_ptr<EdtBrftForm> hub;
    QVariantMap typed;
    QStringList opened;
    bool hubHidden = true;
};

TEST_F(Form3Hub, OpensOnTheCalculatedPageWithEveryFormThere)
{
    open();
    EXPECT_EQ(hub->windowTitle(), QStringLiteral("Заполнение отчетных формы №3-ДОЗ"));
    EXPECT_EQ(hub->options()->checkedId(), 0);
    EXPECT_EQ(hub->stack()->currentIndex(), 0);
    EXPECT_TRUE(hub->pager());
    EXPECT_FALSE(hub->c_ri());
    for (const char* name : {"patients", "calculated", "measured", "nuclides", "reference", "print"})
        EXPECT_TRUE(child<QPushButton>(hub.get(), s(name))->isEnabled()) << name;
    EXPECT_EQ(child<QPushButton>(hub.get(), s("measured"))->toolTip(),
              QStringLiteral("Ввол/просмотр измеренных доз облучения пациентов"));
    hub->options()->button(2)->click();
    EXPECT_EQ(hub->stack()->currentIndex(), 2);
}

TEST_F(Form3Hub, CalculatedTablesAreMadeUnaskedAndGoAgainWithoutExaminations)
{
    open();
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    typed = {{s("pp0111"), 50.0}, {s("pp187"), 50.0}}; // procedures, but no examinations
    hub->calculated();
    hub->calculated();
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Предварительно рекомендуется заполнить форму \"Пациенты\"!")},
                                  QStringList{QStringLiteral("Суммарное количество исследований равно 0."), {}} + emptyTable,
                                  QStringList{QStringLiteral("Суммарное количество исследований равно 0."), {}} + emptyTable}));
    EXPECT_EQ(opened.value(0), QStringLiteral("calculated 2007 год.   Рассчитанные дозы и процедуры пациентов"));
    EXPECT_TRUE(hubHidden);
    EXPECT_TRUE(hub->c_ri());
    EXPECT_TRUE(record(s("dos3_1"), s("1")).isEmpty());
    EXPECT_TRUE(record(s("dos3_2"), s("1")).isEmpty());

    typed = {{s("pp188"), 3.0}};
    hub->calculated();
    EXPECT_EQ(record(s("dos3_1"), s("1")).value(s("pp188")).toDouble(), 3);
    EXPECT_FALSE(record(s("dos3_2"), s("1")).isEmpty());
}

TEST_F(Form3Hub, MeasuredTablesComeOnlyWhenAskedForAndGoWithoutProcedures)
{
    open();
    {
        ScriptedPrompts prompts;
        prompts.answer(false).acknowledge();
        hub->measured();
        EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Информации по данному вопросу в базе данных НЕТ.")});
        EXPECT_EQ(prompts.shown().value(0).lines, (QStringList{QStringLiteral("Информации об измеренных дозах облучения в базе НЕТ."),
                                                               QStringLiteral("Вносить данные в текущем сеансе?")}));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(rows(s("dos3_1")).isEmpty());
    }
    {
        ScriptedPrompts prompts;
        prompts.answer(true).acknowledge();
        typed = {{s("pp188"), 9.0}}; // examinations, but no procedures
        hub->measured();
        EXPECT_EQ(prompts.messages().value(0).value(0), QStringLiteral("Суммарное количество процедур равно 0."));
        EXPECT_FALSE(hub->c_ri());
        EXPECT_TRUE(rows(s("dos3_1")).isEmpty());
        EXPECT_TRUE(rows(s("dos3_2")).isEmpty());
    }
    ScriptedPrompts prompts;
    prompts.answer(true);
    typed = {{s("pp187"), 2.0}};
    hub->measured();
    EXPECT_EQ(opened.value(1), QStringLiteral("measured 2007 год.   Измеренные дозы и процедуры пациентов"));
    EXPECT_FALSE(record(s("dos3_2"), s("2")).isEmpty());
}

TEST_F(Form3Hub, AnArchivedPassportGetsOnlyTheMissingTable2100AndNoSummary)
{
    work(true);
    add(s("dos3_1"), s("2"), {{s("pp187"), 0.0}});
    open();
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    hub->calculated();
    hub->nuclides();
    hub->measured();
    EXPECT_EQ(prompts.messages(), (QList<QStringList>{{QStringLiteral("Информации по данному вопросу в базе данных нет!")},
                                                      {QStringLiteral("Информации по данному вопросу в базе данных НЕТ.")}}));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(record(s("dos3_1"), s("2")).isEmpty()) << "nothing is dropped";
    EXPECT_FALSE(record(s("dos3_2"), s("2")).isEmpty());
    EXPECT_TRUE(rows(s("dos3_1")).size() == 1 && rows(s("dos3_3")).isEmpty());
    hub->leave();
    hub.reset();
    EXPECT_TRUE(rows(s("met_dosf")).isEmpty());
}

TEST_F(Form3Hub, EveryWayOutOfAnEditablePassportWritesTheSummary)
{
    for (const char* way : {"exit", "escape", "close"}) {
        SCOPED_TRACE(way);
        work();
        open();
        if (way == std::string("exit"))
            child<QPushButton>(hub.get(), s("exit"))->click();
        else if (way == std::string("escape"))
            testing_support::pressKey(hub.get(), Qt::Key_Escape);
        else
            hub->close();
        EXPECT_FALSE(hub->isVisible());
        hub.reset();
        ASSERT_EQ(rows(s("met_dosf")).size(), 1);
        EXPECT_EQ(record(s("met_dosf")).value(s("sum_pr")).toDouble(), 0);
    }
}

TEST_F(Form3Hub, StandInFormsRunWithTheHubHiddenAndTable3000GoesWhenEmpty)
{
    Form3Forms f;
    QStringList ran;
    f.pat_2 = [&](Form3Tables&, State&, const QString& n_form) { ran << n_form; };
    f.reference = [&](Form3Tables&, State&) { ran << s("reference"); };
    f.d33 = [&](Form3Tables& tables, State&) {
        ran << s("d33");
        EXPECT_TRUE(tables.seek(tables.wrk3));
    };
    hub = std::make_unique<EdtBrftForm>(state, dbf(), *reports, f);
    hub->show();
    for (const char* name : {"patients", "reference"})
        EXPECT_TRUE(child<QPushButton>(hub.get(), s(name))->isEnabled());
    ScriptedPrompts prompts;
    prompts.answer(true).acknowledge();
    hub->patients();
    hub->reference();
    hub->nuclides();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("Больница 2007 год"), s("reference"), s("d33")}));
    EXPECT_EQ(prompts.messages().value(0).value(0), QStringLiteral("Суммарное количество исследований равно 0."));
    EXPECT_TRUE(rows(s("dos3_3")).isEmpty());
    EXPECT_TRUE(hub->isVisible());
}

TEST_F(Form3Hub, TheHubOpensWithoutReferenceDoses)
{
    dbf::Table::remove(path(s("s_dos")));
    open();
    EXPECT_TRUE(hub->isVisible());
    EXPECT_FALSE(hub->tables().sdp.isOpen());
}

} // namespace
} // namespace territorial::test
