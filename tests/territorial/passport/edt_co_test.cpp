#include "register_fixture.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/passport/edt_co.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

class Hub : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        addRow(QStringLiteral("serv_c"), {{QStringLiteral("cod"), installation()}});
        state.gccodpr_old = installation();
        state.idate = QDate(2007, 10, 11);
        state.gncurryear = 2007;
        // Every form of the hub, recording what was opened.
        actions.edt_p01o = [this](State&) { opened << QStringLiteral("edt_p01o"); };
        actions.edt_p02o = [this](State&, bool& page_e2) {
            opened << QStringLiteral("edt_p02o");
            page_e2 = pageAfter02;
        };
        actions.edt_p2on = [this](State&) { opened << QStringLiteral("edt_p2on"); };
        actions.edt_p3cn = [this](State&) { opened << QStringLiteral("edt_p3cn"); };
        actions.edt_p3mn = [this](State&) { opened << QStringLiteral("edt_p3mn"); };
        actions.edt_brft = [this](State&) { opened << QStringLiteral("edt_brft"); };
        actions.F3_Old = [this](State&) { opened << QStringLiteral("F3_Old"); };
        actions.EndPRG = [this](int code) { ended << code; };
    }

    // Opens the register on the passport and makes it the working passport.
    void work(const QString& year, const QString& cod, const char* flag = nullptr, bool archived = false)
    {
        addPassport(year, cod, QStringLiteral("Завод"), archived);
        if (flag) {
            dbf::Table common = dbf::Table::open(path(QStringLiteral("common")));
            common.first();
            common.setValue(QString::fromLatin1(flag), true);
        }
        reg = std::make_unique<OrgRegister>(dbf());
        reg->setView(year, QStringLiteral("все"));
        state.gnyearw = year;
        state.gccodpr = cod;
        state.gcstrf = year + cod;
        state.gctype = cod.mid(5, 1);
        state.glyeare = !archived;
        state.sh_name = QStringLiteral("Завод ");
        state.new_f = year.toInt() >= 2006;
        state.num_recf = 1;
    }

    static bool enabled(const QWidget& form, const char* name)
    {
        return child<QWidget>(&form, QString::fromLatin1(name))->isEnabled();
    }

    State state;
    HubActions actions;
    std::unique_ptr<OrgRegister> reg;
    QStringList opened;
    QList<int> ended;
    bool pageAfter02 = false;
};

TEST_F(Hub, EnablingByTypeLetterFlagsAndArchive)
{
    struct Case {
        const char* what;
        QString cod;
        const char* flag;
        bool archived;
        bool p2, form3, deletion;
    };
    const Case cases[] = {
        {"medical, flags set", QStringLiteral("05bXWmp00001"), "oz_yn", false, false, true, true},
        {"other, no flag", QStringLiteral("05bXWcp00001"), nullptr, false, false, false, true},
        {"other, a zone", QStringLiteral("05bXWcp00001"), "sz_yn", false, true, false, true},
        {"other, a limit, archived", QStringLiteral("05bXWcp00001"), "lims_yn", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        work(QStringLiteral("2007"), c.cod, c.flag, c.archived);
        EdtCoForm form(state, *reg, actions);
        EXPECT_EQ(enabled(form, "p2"), c.p2);
        EXPECT_EQ(enabled(form, "label_p2"), c.p2);
        EXPECT_EQ(enabled(form, "form3"), c.form3);
        EXPECT_EQ(enabled(form, "deletion"), c.deletion);
        EXPECT_TRUE(enabled(form, "copy"));
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("year3"))->text(), QStringLiteral("0"));
    }
}

TEST_F(Hub, SectionTwoFollowsWhatSection02Leaves)
{
    work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
    EdtCoForm form(state, *reg, actions);
    form.show();
    EXPECT_FALSE(enabled(form, "p2"));
    pageAfter02 = true;
    child<QPushButton>(&form, QStringLiteral("p02"))->click();
    EXPECT_TRUE(enabled(form, "p2"));
    EXPECT_TRUE(form.isVisible());
    child<QPushButton>(&form, QStringLiteral("p2"))->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("edt_p02o"), QStringLiteral("edt_p2on")}));
}

TEST_F(Hub, SectionThreeAndForm3ByTypeAndYear)
{
    struct Case {
        QString year;
        QString cod;
        QStringList opened;
    };
    const Case cases[] = {
        {QStringLiteral("2005"), QStringLiteral("05bXWmp00001"), {QStringLiteral("edt_p3mn"), QStringLiteral("F3_Old")}},
        {QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), {QStringLiteral("edt_p3mn"), QStringLiteral("edt_brft")}},
        {QStringLiteral("2006"), QStringLiteral("05bXWcp00001"), {QStringLiteral("edt_p3cn")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.year + c.cod).toStdString());
        SetUp();
        opened.clear();
        work(c.year, c.cod);
        EdtCoForm form(state, *reg, actions);
        form.show();
        child<QPushButton>(&form, QStringLiteral("p3"))->click();
        child<QPushButton>(&form, QStringLiteral("form3"))->click();
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(Hub, FormsNotBuiltYetAreDisabledAndArchivesSaySo)
{
    work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
    EdtCoForm form(state, *reg, HubActions{});
    form.show();
    for (const char* name : {"p01", "p1", "p4", "printPassport", "form1", "equipment", "printConclusion"}) {
        EXPECT_FALSE(enabled(form, name)) << name;
        EXPECT_EQ(child<QWidget>(&form, QString::fromLatin1(name))->toolTip(), QStringLiteral("Эта форма пока недоступна"));
    }
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    child<QPushButton>(&form, QStringLiteral("transfer"))->click();
    child<QPushButton>(&form, QStringLiteral("conclusionFile"))->click();
    EXPECT_EQ(prompts.messages(), (QList<QStringList>{{QStringLiteral("Эта операция пока недоступна.")},
                                                       {QStringLiteral("Эта операция пока недоступна.")}}));
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Hub, DeletionRefusedAtEitherQuestionChangesNothing)
{
    for (const QList<bool>& answers : {QList<bool>{false}, QList<bool>{true, false}}) {
        SetUp();
        work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
        EdtCoForm form(state, *reg, actions);
        form.show();
        {
            ScriptedPrompts prompts;
            for (bool a : answers)
                prompts.answer(a);
            child<QPushButton>(&form, QStringLiteral("deletion"))->click();
            EXPECT_EQ(prompts.shown().first().lines,
                      (QStringList{QStringLiteral("После удаления паспорта данные будут УТРАЧЕНЫ!"), QString(),
                                   QStringLiteral("Организация: Завод "), QString(),
                                   QStringLiteral("Проводить  операцию?")}));
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(state.gnfin, 0);
        EXPECT_TRUE(ended.isEmpty());
        EXPECT_EQ(rows(QStringLiteral("common")).size(), 1);
    }
}

TEST_F(Hub, DeletionTellsClosesAndEndsTheWaitWithOne)
{
    work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
    EdtCoForm form(state, *reg, actions);
    form.show();
    ScriptedPrompts prompts;
    prompts.answer(true).answer(true).acknowledge();
    child<QPushButton>(&form, QStringLiteral("deletion"))->click();
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Радиационно-гигиенический паспорт на 2007  год"), QString(),
                                   QStringLiteral("организации Завод "), QString(),
                                   QStringLiteral("удален из базы данных БЕЗ права восстановления.")}}));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ended, QList<int>{1});
    EXPECT_EQ(state.num_recf, 0);
    EXPECT_EQ(reg->count(), 0);
    EXPECT_TRUE(rows(QStringLiteral("common")).isEmpty());
}

TEST_F(Hub, CopyStaysOnThePassportAndLeavesTheDoneFlag)
{
    work(QStringLiteral("2006"), QStringLiteral("05bXWcp00001"));
    EdtCoForm form(state, *reg, actions);
    form.show();
    ScriptedPrompts prompts;
    prompts.acknowledge();
    whenModal([](QWidget* copy) { child<QPushButton>(copy, QStringLiteral("copy"))->click(); });
    child<QPushButton>(&form, QStringLiteral("copy"))->click();
    EXPECT_EQ(prompts.messages(),
              QList<QStringList>{{QStringLiteral("Скопирован радиационно-гигиенический паспорт на 2007  год!")}});
    EXPECT_EQ(state.gnfin, 2);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(state.gccodpr, QStringLiteral("05bXWcp00001"));
    EXPECT_EQ(passportRows(QStringLiteral("common"), QStringLiteral("2007"), QStringLiteral("05bXWcp00001")).size(), 1);
}

} // namespace
} // namespace territorial::test
