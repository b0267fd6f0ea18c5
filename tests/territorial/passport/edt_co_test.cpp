#include "register_fixture.h"
#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/passport/edt_co.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/state.h"

#include "kit/form.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"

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
        // The dose forms above the hub and the program's wait, recording what was asked of them.
        doseForms.edt_brft = [this](State&) { opened << QStringLiteral("edt_brft"); };
        doseForms.F3_Old = [this](State&) { opened << QStringLiteral("F3_Old"); };
        program.endPRG = [this](int code) { ended << code; };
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
    kit::ReportLibrary reports{kit::ProgramFolder(dir_.path()), [](const QStringList&) {}};
    ExchangeContext program;
    HubActions doseForms;
    std::unique_ptr<OrgRegister> reg;
    QStringList opened;
    QList<int> ended;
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
        EdtCoForm form(state, *reg, reports, program, doseForms);
        EXPECT_EQ(enabled(form, "p2"), c.p2);
        EXPECT_EQ(enabled(form, "label_p2"), c.p2);
        EXPECT_EQ(enabled(form, "form3"), c.form3);
        EXPECT_EQ(enabled(form, "deletion"), c.deletion);
        EXPECT_TRUE(enabled(form, "copy"));
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("year3"))->text(), QStringLiteral("0"));
    }
}

TEST_F(Hub, EveryFormOfTheHubIsThere)
{
    work(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"));
    EdtCoForm form(state, *reg, reports, program, doseForms);
    for (const char* name : {"p01", "p02", "p1", "p3", "p4", "p5", "p6", "p7", "p8", "printPassport", "transfer", "copy",
                             "equipment", "printConclusion", "conclusionFile", "form1", "form3"}) {
        EXPECT_TRUE(enabled(form, name)) << name;
        EXPECT_NE(child<QWidget>(&form, QString::fromLatin1(name))->toolTip(), QStringLiteral("Эта форма пока недоступна"))
            << name;
    }
}

TEST_F(Hub, DeletionRefusedAtEitherQuestionChangesNothing)
{
    for (const QList<bool>& answers : {QList<bool>{false}, QList<bool>{true, false}}) {
        SetUp();
        work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
        EdtCoForm form(state, *reg, reports, program, doseForms);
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
    EdtCoForm form(state, *reg, reports, program, doseForms);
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
    EdtCoForm form(state, *reg, reports, program, doseForms);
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

// The hub over a folder laid out from the shipped data, where the sections' own forms open.
class HubSections : public WorkingPassport {
protected:
    void SetUp() override
    {
        doseForms.edt_brft = [this](State&) { opened << QStringLiteral("edt_brft"); };
        doseForms.F3_Old = [this](State&) { opened << QStringLiteral("F3_Old"); };
    }
    void work(const QString& year, const QString& cod)
    {
        append(QStringLiteral("common"), {{QStringLiteral("year"), year}, {QStringLiteral("cod"), cod}});
        reg = std::make_unique<OrgRegister>(folder.dbf());
        state.gnyearw = year;
        state.gccodpr = cod;
        state.gcstrf = year + cod;
        state.gctype = cod.mid(5, 1);
        state.glyeare = true;
        state.sh_name = QStringLiteral("Завод ");
        state.new_f = year.toInt() >= 2006;
        hub = std::make_unique<EdtCoForm>(state, *reg, reports, ExchangeContext{}, doseForms);
        hub->show();
    }
    // Clicks a section's button; the section's own form is recorded by its class and left.
    void openSection(const char* name)
    {
        whenModal([this](QWidget* section) {
            opened << QString::fromLatin1(section->metaObject()->className()).section(u':', -1);
            qobject_cast<kit::Form*>(section)->leave();
        });
        child<QPushButton>(hub.get(), QString::fromLatin1(name))->click();
    }
    bool enabled(const char* name) const { return child<QWidget>(hub.get(), QString::fromLatin1(name))->isEnabled(); }

    kit::ReportLibrary reports{folder.folder(), [](const QStringList&) {}};
    HubActions doseForms;
    std::unique_ptr<OrgRegister> reg;
    std::unique_ptr<EdtCoForm> hub;
    QStringList opened;
};

TEST_F(HubSections, SectionTwoFollowsWhatSection02Leaves)
{
    work(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"));
    EXPECT_FALSE(enabled("p2"));
    // A zone set while the hub is open: section 02 finds it as it is left.
    {
        dbf::Table common = dbf::Table::open(folder.file(QStringLiteral("common.dbf")));
        common.first();
        common.setValue(u"sz_yn", true);
    }
    openSection("p02");
    EXPECT_TRUE(enabled("p2"));
    EXPECT_TRUE(hub->isVisible());
    openSection("p2");
    EXPECT_EQ(opened, (QStringList{QStringLiteral("EdtP02oForm"), QStringLiteral("EdtP2onForm")}));
}

TEST_F(HubSections, SectionThreeAndForm3ByTypeAndYear)
{
    struct Case {
        QString year;
        QString cod;
        QStringList opened;
    };
    const Case cases[] = {
        {QStringLiteral("2005"), QStringLiteral("05bXWmp00001"), {QStringLiteral("EdtP3mnForm"), QStringLiteral("F3_Old")}},
        {QStringLiteral("2006"), QStringLiteral("05bXWmp00001"), {QStringLiteral("EdtP3mnForm"), QStringLiteral("edt_brft")}},
        {QStringLiteral("2006"), QStringLiteral("05bXWcp00001"), {QStringLiteral("EdtP3cnForm")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.year + c.cod).toStdString());
        opened.clear();
        work(c.year, c.cod);
        openSection("p3");
        child<QPushButton>(hub.get(), QStringLiteral("form3"))->click();
        EXPECT_EQ(opened, c.opened);
    }
}

} // namespace
} // namespace territorial::test
