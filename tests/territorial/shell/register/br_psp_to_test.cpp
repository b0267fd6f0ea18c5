#include "register_fixture.h"

#include "form_driver.h"
#include "kit/admin_password.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "shared/message_boxes.h"
#include "scripted_prompts.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/del_psp_o.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

class RegisterForm : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        addPassport(QStringLiteral("2005"), QStringLiteral("05bXWcp00001"), QStringLiteral("Шахта"));
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"));
        addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), true);
        addPassport(QStringLiteral("2007"), QStringLiteral("11bY1xp00005"), QStringLiteral("Аптека"));
        addPassport(QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), QStringLiteral("Поликлиника"));
        state.gccodpr = installation();
        state.gnyearw = QStringLiteral("2005");
        state.gcstrf = QStringLiteral("2005") + installation();
        state.idate = QDate(2007, 10, 11);
        state.gncurryear = 2007;
    }

    // The form on the register's latest year, as the register opens it, shown
    // without a modal loop.
    struct Open {
        OrgRegister reg;
        std::unique_ptr<BrPspToForm> owned;
        BrPspToForm& form;
        Open(State& state, const kit::ProgramFolder& folder, const RegisterHooks& hooks, const QString& dbf)
            : reg(dbf)
            , owned(make(state, reg, folder, hooks))
            , form(*owned)
        {
        }
        static std::unique_ptr<BrPspToForm> make(State& state, OrgRegister& reg, const kit::ProgramFolder& folder,
                                                 const RegisterHooks& hooks)
        {
            state.gccodpr_old = state.gccodpr;
            const QStringList years = reg.years();
            state.gnyearw = years.last();
            state.g_typ = QStringLiteral("все");
            reg.setView(state.gnyearw, state.g_typ);
            state.num_recf = int(reg.count());
            return std::make_unique<BrPspToForm>(state, reg, folder, hooks, years);
        }
    };
    std::unique_ptr<Open> open(const RegisterHooks& hooks = {})
    {
        auto o = std::make_unique<Open>(state, folder_, hooks, dbf());
        EXPECT_TRUE(o->form.start());
        o->form.show();
        return o;
    }

    static QStringList names(const BrPspToForm& form)
    {
        auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
        QStringList list;
        for (int r = 0; r < grid->rowCount(); ++r)
            list << grid->item(r, 1)->text();
        return list;
    }
    static QString current(const BrPspToForm& form)
    {
        auto* grid = form.findChild<QTableWidget*>(QStringLiteral("grid"));
        return grid->item(grid->currentRow(), 1)->text();
    }
    static void click(const QWidget& form, const char* name)
    {
        child<QPushButton>(&form, QString::fromLatin1(name))->click();
    }
    static void setPassword(const kit::ProgramFolder& folder)
    {
        kit::AdminPassword::of(folder).set(QStringLiteral("секрет"), 10);
    }

    State state;
    kit::ProgramFolder folder_{dir_.path()};
};

TEST_F(RegisterForm, EmptyRegisterIsReportedAndChangesNothing)
{
    dbf::Table::open(path(QStringLiteral("all_org2"))).zap();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    Br_PspTO(state, folder_, {});
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Список организаций пуст!")}});
    EXPECT_EQ(state.gnyearw, QStringLiteral("2005"));
    EXPECT_FALSE(QFile::exists(dbf() + QStringLiteral("/tmp2_all.idx")));
}

TEST_F(RegisterForm, OpensOnTheLatestYearOnTheNewOrganisationAndPutsTheGlobalsBack)
{
    state.str_newo = QStringLiteral("2007Завод ");
    QStringList years;
    QString currentName, count;
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<BrPspToForm*>(modal);
        ASSERT_NE(form, nullptr);
        auto* year = child<QComboBox>(form, QStringLiteral("year"));
        for (int i = 0; i < year->count(); ++i)
            years << year->itemText(i);
        years << year->currentText();
        currentName = current(*form);
        count = child<QLineEdit>(form, QStringLiteral("num_recf"))->text();
        click(*form, "exit");
    });
    Br_PspTO(state, folder_, {});
    EXPECT_EQ(years, (QStringList{QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("2007"),
                                  QStringLiteral("2007")}));
    EXPECT_EQ(currentName, QStringLiteral("Завод"));
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_EQ(state.gnyearw, QStringLiteral("2005"));
    EXPECT_EQ(state.gccodpr, installation());
    EXPECT_EQ(state.gcstrf, QStringLiteral("2005") + installation());
    EXPECT_FALSE(QFile::exists(dbf() + QStringLiteral("/tmp4_all.idx")));
}

TEST_F(RegisterForm, TypeChoiceFiltersAndRecounts)
{
    auto o = open();
    EXPECT_EQ(names(o->form), (QStringList{QStringLiteral("Аптека"), QStringLiteral("Больница"), QStringLiteral("Завод")}));
    child<QComboBox>(&o->form, QStringLiteral("type"))->setCurrentText(QStringLiteral("проч."));
    EXPECT_EQ(names(o->form), (QStringList{QStringLiteral("Аптека"), QStringLiteral("Завод")}));
    EXPECT_EQ(state.num_recf, 2);
    child<QComboBox>(&o->form, QStringLiteral("type"))->setCurrentText(QStringLiteral("мед."));
    child<QComboBox>(&o->form, QStringLiteral("year"))->setCurrentText(QStringLiteral("2006"));
    EXPECT_EQ(names(o->form), QStringList{QStringLiteral("Поликлиника")});
    EXPECT_EQ(child<QLineEdit>(&o->form, QStringLiteral("num_recf"))->text(), QStringLiteral("1"));
}

TEST_F(RegisterForm, ChoosingMakesTheWorkingPassportAndComesBackToIt)
{
    State inHub;
    RegisterHooks hooks;
    hooks.openHub = [&](State& s, OrgRegister&) { inHub = s; };
    auto o = open(hooks);
    child<QTableWidget>(&o->form, QStringLiteral("grid"))->setCurrentCell(2, 1);
    click(o->form, "choose");
    EXPECT_EQ(inHub.sh_name, QStringLiteral("Завод "));
    EXPECT_EQ(inHub.gccodpr, QStringLiteral("05bXWcp00001"));
    EXPECT_EQ(inHub.gcstrf, QStringLiteral("200705bXWcp00001"));
    EXPECT_EQ(inHub.gctype, QStringLiteral("c"));
    EXPECT_TRUE(inHub.glarch);
    EXPECT_FALSE(inHub.glyeare);
    EXPECT_EQ(inHub.name_w1, QStringLiteral("Завод     2007 год."));
    EXPECT_TRUE(inHub.new_f);
    EXPECT_EQ(state.gccodpr, installation());
    EXPECT_TRUE(o->form.isVisible());
    EXPECT_EQ(current(o->form), QStringLiteral("Завод"));
}

TEST_F(RegisterForm, AfterTheHubTheRegisterClosesOrShowsWhatIsLeft)
{
    struct Case {
        const char* what;
        QString year;
        std::function<void(State&, OrgRegister&)> hub;
        bool stays;
        int rows;
    };
    const auto deleteIt = [](State& s, OrgRegister& reg) {
        ScriptedPrompts prompts;
        prompts.answer(true).answer(true);
        Del_PspO(s, reg);
    };
    const Case cases[] = {
        {"nothing done", QStringLiteral("2007"), [](State&, OrgRegister&) {}, true, 3},
        {"passport deleted", QStringLiteral("2007"), deleteIt, true, 2},
        {"last passport of the year deleted", QStringLiteral("2006"), deleteIt, false, 0},
        {"copy made", QStringLiteral("2007"), [](State& s, OrgRegister&) { s.gnfin = 2; }, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        RegisterHooks hooks;
        hooks.openHub = c.hub;
        auto o = open(hooks);
        child<QComboBox>(&o->form, QStringLiteral("year"))->setCurrentText(c.year);
        click(o->form, "choose");
        EXPECT_EQ(o->form.isVisible(), c.stays);
        if (c.stays) {
            EXPECT_EQ(names(o->form).size(), c.rows);
            EXPECT_EQ(child<QLineEdit>(&o->form, QStringLiteral("num_recf"))->text(), QString::number(c.rows));
        }
    }
}

TEST_F(RegisterForm, DetailsShowTheCardAndMoveOnlyThePassportKey)
{
    const QString tail = QStringLiteral(" областного государственного бюджетного учреждения здравоохранения города");
    {
        dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
        for (bool ok = common.first(); ok; ok = common.next())
            common.setValue(u"name", QStringLiteral("Полное имя ") + common.trimmedText(u"s_name") + tail);
    }
    auto o = open();
    child<QTableWidget>(&o->form, QStringLiteral("grid"))->setCurrentCell(1, 1);
    QString shown;
    int cursor = -1;
    bool wide = false;
    whenModal([&](QWidget* modal) {
        auto* box = child<QLineEdit>(modal, QStringLiteral("name"));
        shown = box->text();
        // The boxes are disabled and cannot be scrolled: a long name must show its beginning.
        cursor = box->cursorPosition();
        wide = box->width() >= 60 * box->fontMetrics().averageCharWidth();
        click(*modal, "exit");
    });
    click(o->form, "details");
    EXPECT_EQ(shown, QStringLiteral("Полное имя Больница") + tail);
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(wide);
    EXPECT_EQ(state.gcstrf, QStringLiteral("200705bXWmp00001"));
    EXPECT_EQ(state.gccodpr, installation());
    EXPECT_EQ(current(o->form), QStringLiteral("Больница"));
}

TEST_F(RegisterForm, ArchiveFlagAsksAndTells)
{
    struct Case {
        const char* what;
        int row; // 1: Больница (not archived), 2: Завод (archived)
        QList<bool> answers;
        bool flag;
        QStringList finalMessage;
    };
    const Case cases[] = {
        {"set", 1, {true, true}, true, {QStringLiteral("Информации присвоен статус АРХИВ.")}},
        {"second question refused", 1, {true, false}, false, {}},
        {"first question refused", 1, {false}, false, {}},
        {"removed", 2, {true}, false, {QStringLiteral("С информации снят статус АРХИВ.")}},
        {"kept", 2, {false}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto o = open();
        child<QTableWidget>(&o->form, QStringLiteral("grid"))->setCurrentCell(c.row, 1);
        {
            ScriptedPrompts prompts;
            for (bool a : c.answers)
                prompts.answer(a);
            if (!c.finalMessage.isEmpty())
                prompts.acknowledge();
            click(o->form, "archive");
            if (c.row == 1) {
                EXPECT_EQ(prompts.shown().first().lines,
                          (QStringList{QStringLiteral("В архиве редактирование ЗАПРЕЩЕНО!"), QString(),
                                       QStringLiteral("Организация: Больница "), QString(),
                                       QStringLiteral("Проводить  операцию?")}));
            }
            EXPECT_EQ(prompts.messages(), c.finalMessage.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.finalMessage});
        }
        auto* grid = child<QTableWidget>(&o->form, QStringLiteral("grid"));
        EXPECT_EQ(grid->item(c.row, 2)->text(), c.flag ? QStringLiteral("да") : QStringLiteral("нет"));
        EXPECT_EQ(o->reg.archived(), c.flag);
    }
}

TEST_F(RegisterForm, ListPrintsTheRowsShownNumberedFromOne)
{
    dbf::Table::create(path(QStringLiteral("Org2_p")),
                       {{QStringLiteral("year"), 'C', 4},
                        {QStringLiteral("cod"), 'C', 12},
                        {QStringLiteral("s_name"), 'C', 60},
                        {QStringLiteral("arch"), 'L', 1},
                        {QStringLiteral("date_in"), 'D', 8},
                        {QStringLiteral("num"), 'N', 5}})
        .append({{QStringLiteral("s_name"), QStringLiteral("старая строка")}});
    // Not bound here: the library says so, after the print table was filled.
    kit::ReportLibrary reports(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); });
    RegisterHooks hooks;
    hooks.reports = &reports;
    auto o = open(hooks);
    child<QComboBox>(&o->form, QStringLiteral("type"))->setCurrentText(QStringLiteral("проч."));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    click(o->form, "print1");
    const auto list = rows(QStringLiteral("Org2_p"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Аптека"));
    EXPECT_EQ(list[0].value(QStringLiteral("num")).toInt(), 1);
    EXPECT_EQ(list[1].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Завод"));
    EXPECT_EQ(list[1].value(QStringLiteral("num")).toInt(), 2);
    EXPECT_EQ(current(o->form), QStringLiteral("Аптека"));
}

TEST_F(RegisterForm, YearDeletionBehindThePasswordAndTwoQuestions)
{
    setPassword(folder_);
    struct Case {
        const char* what;
        QString typed;
        QList<bool> answers;
        bool deleted;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("другой"), {}, false},
        {"empty password", QString(), {}, false},
        {"second question refused", QStringLiteral("секрет"), {true, false}, false},
        {"deleted", QStringLiteral("секрет"), {true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        setPassword(folder_);
        auto o = open();
        child<QComboBox>(&o->form, QStringLiteral("type"))->setCurrentText(QStringLiteral("мед."));
        {
            ScriptedPrompts prompts;
            prompts.type(c.typed);
            for (bool a : c.answers)
                prompts.answer(a);
            if (c.answers.isEmpty() || c.deleted)
                prompts.acknowledge();
            click(o->form, "deletion");
            if (c.answers.isEmpty()) {
                EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Неверный пароль! В доступе отказано!")}});
            } else {
                EXPECT_EQ(prompts.shown().at(1).lines,
                          QStringList{QStringLiteral("Провести удаления паспортов за 2007 г.(мед.) ?")});
            }
            if (c.deleted) {
                EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Удалены паспорта за 2007 г.(мед.) !")}});
            }
        }
        EXPECT_EQ(o->form.isVisible(), !c.deleted);
        EXPECT_EQ(passportRows(QStringLiteral("common"), QStringLiteral("2007"), QStringLiteral("05bXWmp00001")).size(),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(passportRows(QStringLiteral("common"), QStringLiteral("2007"), QStringLiteral("05bXWcp00001")).size(), 1);
    }
}

} // namespace
} // namespace territorial::test
