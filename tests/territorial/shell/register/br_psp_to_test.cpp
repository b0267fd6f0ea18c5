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

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QPushButton>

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

    // The print table of the lists, as the shipped data have it.
    dbf::Table printTable() const
    {
        return dbf::Table::create(path(QStringLiteral("Org2_p")),
                                  {{QStringLiteral("year"), 'C', 4},
                                   {QStringLiteral("cod"), 'C', 12},
                                   {QStringLiteral("s_name"), 'C', 60},
                                   {QStringLiteral("arch"), 'L', 1},
                                   {QStringLiteral("date_in"), 'D', 8},
                                   {QStringLiteral("num"), 'N', 5}});
    }

    // Runs the register as the menu does and acts on its form; exits it when it
    // is still open afterwards.
    void run(const std::function<void(BrPspToForm&)>& act, const RegisterHooks& hooks = {})
    {
        bool opened = false;
        whenModal([&](QWidget* modal) {
            auto* form = qobject_cast<BrPspToForm*>(modal);
            if (!form) {
                ADD_FAILURE() << "not the register";
                static_cast<QDialog*>(modal)->done(0);
                return;
            }
            opened = true;
            act(*form);
            if (form->isVisible())
                click(*form, "exit");
        });
        Br_PspTO(state, folder_, hooks);
        EXPECT_TRUE(opened);
    }

    static QAbstractItemView* grid(const BrPspToForm& form) { return child<QAbstractItemView>(&form, QStringLiteral("grid")); }
    static QString cell(const BrPspToForm& form, int row, int column)
    {
        return grid(form)->model()->index(row, column).data().toString();
    }
    static QStringList names(const BrPspToForm& form)
    {
        QStringList list;
        for (int r = 0; r < grid(form)->model()->rowCount(); ++r)
            list << cell(form, r, 1);
        return list;
    }
    static QString current(const BrPspToForm& form) { return cell(form, grid(form)->currentIndex().row(), 1); }
    static void select(const BrPspToForm& form, int row)
    {
        grid(form)->setCurrentIndex(grid(form)->model()->index(row, 1));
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
    QStringList captions, shownRow;
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<BrPspToForm*>(modal);
        ASSERT_NE(form, nullptr);
        auto* year = child<QComboBox>(form, QStringLiteral("year"));
        for (int i = 0; i < year->count(); ++i)
            years << year->itemText(i);
        years << year->currentText();
        currentName = current(*form);
        count = child<QLineEdit>(form, QStringLiteral("num_recf"))->text();
        for (int column = 0; column < 3; ++column) {
            captions << grid(*form)->model()->headerData(column, Qt::Horizontal).toString();
            shownRow << cell(*form, grid(*form)->currentIndex().row(), column);
        }
        click(*form, "exit");
    });
    Br_PspTO(state, folder_, {});
    EXPECT_EQ(years, (QStringList{QStringLiteral("2005"), QStringLiteral("2006"), QStringLiteral("2007"),
                                  QStringLiteral("2007")}));
    EXPECT_EQ(currentName, QStringLiteral("Завод"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Код"), QStringLiteral("Краткое наименование"), QStringLiteral("Архив")}));
    EXPECT_EQ(shownRow, (QStringList{QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), QStringLiteral("да")}));
    EXPECT_EQ(count, QStringLiteral("3"));
    EXPECT_EQ(state.gnyearw, QStringLiteral("2005"));
    EXPECT_EQ(state.gccodpr, installation());
    EXPECT_EQ(state.gcstrf, QStringLiteral("2005") + installation());
    EXPECT_FALSE(QFile::exists(dbf() + QStringLiteral("/tmp4_all.idx")));
}

TEST_F(RegisterForm, TypeChoiceFiltersAndRecounts)
{
    run([&](BrPspToForm& form) {
        EXPECT_EQ(names(form), (QStringList{QStringLiteral("Аптека"), QStringLiteral("Больница"), QStringLiteral("Завод")}));
        child<QComboBox>(&form, QStringLiteral("type"))->setCurrentText(QStringLiteral("проч."));
        EXPECT_EQ(names(form), (QStringList{QStringLiteral("Аптека"), QStringLiteral("Завод")}));
        EXPECT_EQ(state.num_recf, 2);
        child<QComboBox>(&form, QStringLiteral("type"))->setCurrentText(QStringLiteral("мед."));
        child<QComboBox>(&form, QStringLiteral("year"))->setCurrentText(QStringLiteral("2006"));
        EXPECT_EQ(names(form), QStringList{QStringLiteral("Поликлиника")});
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("num_recf"))->text(), QStringLiteral("1"));
    });
}

TEST_F(RegisterForm, AfterTheCheckTheTypeBoxShowsWhatTheListShows)
{
    RegisterHooks hooks;
    hooks.exchange.programFolder = dir_.path();
    ScriptedPrompts prompts;
    run(
        [&](BrPspToForm& form) {
            auto* type = child<QComboBox>(&form, QStringLiteral("type"));
            type->setCurrentText(QStringLiteral("мед."));
            EXPECT_EQ(names(form), QStringList{QStringLiteral("Больница")});
            prompts.answer(true).acknowledge();
            click(form, "check");
            EXPECT_EQ(type->currentText(), QStringLiteral("все"));
            EXPECT_EQ(names(form).size(), 3);
            // Choosing the type again filters again.
            type->setCurrentText(QStringLiteral("мед."));
            EXPECT_EQ(names(form), QStringList{QStringLiteral("Больница")});
        },
        hooks);
}

TEST_F(RegisterForm, KeyboardReachesEveryButtonAndEnterPressesIt)
{
    ScriptedPrompts prompts;
    printTable().close();
    // Not bound here: the library says so.
    kit::ReportLibrary reports(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); });
    RegisterHooks hooks;
    hooks.reports = &reports;
    run([&](BrPspToForm& form) {
        QApplication::setActiveWindow(&form);
        testing_support::focusOn(grid(form));
        // Arrows move inside the grid, Tab leaves it.
        testing_support::pressKey(grid(form), Qt::Key_Down);
        EXPECT_EQ(current(form), QStringLiteral("Больница"));
        const QStringList walk = testing_support::tabWalk(&form);
        for (const QString& button : testing_support::buttonsOf(&form))
            EXPECT_TRUE(walk.contains(button)) << button.toStdString();
        auto* print = child<QPushButton>(&form, QStringLiteral("print1"));
        testing_support::focusOn(print);
        prompts.acknowledge();
        testing_support::pressKey(print, Qt::Key_Return);
        EXPECT_EQ(prompts.messages().size(), 1);
    }, hooks);
}

TEST_F(RegisterForm, ChoosingMakesTheWorkingPassportAndComesBackToIt)
{
    State inHub;
    RegisterHooks hooks;
    hooks.openHub = [&](State& s, OrgRegister&) { inHub = s; };
    run(
        [&](BrPspToForm& form) {
            select(form, 2);
            click(form, "choose");
            EXPECT_EQ(state.gccodpr, installation());
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(current(form), QStringLiteral("Завод"));
        },
        hooks);
    EXPECT_EQ(inHub.sh_name, QStringLiteral("Завод "));
    EXPECT_EQ(inHub.gccodpr, QStringLiteral("05bXWcp00001"));
    EXPECT_EQ(inHub.gcstrf, QStringLiteral("200705bXWcp00001"));
    EXPECT_EQ(inHub.gctype, QStringLiteral("c"));
    EXPECT_TRUE(inHub.glarch);
    EXPECT_FALSE(inHub.glyeare);
    EXPECT_EQ(inHub.name_w1, QStringLiteral("Завод     2007 год."));
    EXPECT_TRUE(inHub.new_f);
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
        run(
            [&](BrPspToForm& form) {
                child<QComboBox>(&form, QStringLiteral("year"))->setCurrentText(c.year);
                click(form, "choose");
                EXPECT_EQ(form.isVisible(), c.stays);
                if (c.stays) {
                    EXPECT_EQ(names(form).size(), c.rows);
                    EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("num_recf"))->text(), QString::number(c.rows));
                }
            },
            hooks);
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
    QString shown;
    int cursor = -1;
    bool wide = false;
    bool selectable = false;
    int lines = 0;
    bool whole = false;
    QString shortName;
    run([&](BrPspToForm& form) {
        select(form, 1);
        whenModal([&](QWidget* modal) {
            // The full name wraps its words over several lines, all in sight.
            auto* box = child<QPlainTextEdit>(modal, QStringLiteral("name"));
            shown = box->toPlainText();
            QCoreApplication::processEvents();
            lines = int(box->document()->documentLayout()->documentSize().height());
            whole = box->verticalScrollBar()->maximum() == 0;
            wide = box->width() >= 60 * box->fontMetrics().averageCharWidth();
            // Enabled and read-only: selectable and scrollable, not editable.
            selectable = box->isEnabled() && box->isReadOnly();
            // A one-line box shows its beginning.
            auto* line = child<QLineEdit>(modal, QStringLiteral("s_name"));
            shortName = line->text();
            cursor = line->cursorPosition();
            click(*modal, "exit");
        });
        click(form, "details");
        EXPECT_EQ(state.gcstrf, QStringLiteral("200705bXWmp00001"));
        EXPECT_EQ(state.gccodpr, installation());
        EXPECT_EQ(current(form), QStringLiteral("Больница"));
    });
    EXPECT_EQ(shown, QStringLiteral("Полное имя Больница") + tail);
    EXPECT_GE(lines, 2);
    EXPECT_TRUE(whole);
    EXPECT_EQ(shortName, QStringLiteral("Больница"));
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(wide);
    EXPECT_TRUE(selectable);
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
        const QString name = c.row == 1 ? QStringLiteral("Больница") : QStringLiteral("Завод");
        run([&](BrPspToForm& form) {
            select(form, c.row);
            {
                ScriptedPrompts prompts;
                for (bool a : c.answers)
                    prompts.answer(a);
                if (!c.finalMessage.isEmpty())
                    prompts.acknowledge();
                click(form, "archive");
                if (c.row == 1) {
                    EXPECT_EQ(prompts.shown().first().lines,
                              (QStringList{QStringLiteral("В архиве редактирование ЗАПРЕЩЕНО!"), QString(),
                                           QStringLiteral("Организация: Больница "), QString(),
                                           QStringLiteral("Проводить  операцию?")}));
                }
                EXPECT_EQ(prompts.messages(),
                          c.finalMessage.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.finalMessage});
            }
            EXPECT_EQ(current(form), name);
            EXPECT_EQ(cell(form, c.row, 2), c.flag ? QStringLiteral("да") : QStringLiteral("нет"));
        });
        const auto stored = rows(QStringLiteral("all_org2"), [&](const dbf::Table& t) {
            return t.trimmedText(u"year") == u"2007" && t.trimmedText(u"s_name") == name;
        });
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().value(QStringLiteral("arch")).toBool(), c.flag);
    }
}

TEST_F(RegisterForm, ListPrintsTheRowsShownNumberedFromOne)
{
    printTable()
        .append({{QStringLiteral("s_name"), QStringLiteral("старая строка")}});
    // Not bound here: the library says so, after the print table was filled.
    kit::ReportLibrary reports(folder_, [](const QStringList& lines) { shared::sayOkLines(lines); });
    RegisterHooks hooks;
    hooks.reports = &reports;
    run(
        [&](BrPspToForm& form) {
            child<QComboBox>(&form, QStringLiteral("type"))->setCurrentText(QStringLiteral("проч."));
            select(form, 1);
            ScriptedPrompts prompts;
            prompts.acknowledge();
            click(form, "print1");
            EXPECT_EQ(current(form), QStringLiteral("Аптека"));
        },
        hooks);
    const auto list = rows(QStringLiteral("Org2_p"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Аптека"));
    EXPECT_EQ(list[0].value(QStringLiteral("num")).toInt(), 1);
    EXPECT_EQ(list[1].value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Завод"));
    EXPECT_EQ(list[1].value(QStringLiteral("num")).toInt(), 2);
}

TEST_F(RegisterForm, YearDeletionBehindThePasswordAndTwoQuestions)
{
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
        run([&](BrPspToForm& form) {
            child<QComboBox>(&form, QStringLiteral("type"))->setCurrentText(QStringLiteral("мед."));
            ScriptedPrompts prompts;
            prompts.type(c.typed);
            for (bool a : c.answers)
                prompts.answer(a);
            if (c.answers.isEmpty() || c.deleted)
                prompts.acknowledge();
            click(form, "deletion");
            if (c.answers.isEmpty()) {
                EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Неверный пароль! В доступе отказано!")}});
            } else {
                EXPECT_EQ(prompts.shown().at(1).lines,
                          QStringList{QStringLiteral("Провести удаления паспортов за 2007 г.(мед.) ?")});
            }
            if (c.deleted) {
                EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Удалены паспорта за 2007 г.(мед.) !")}});
            }
            EXPECT_EQ(form.isVisible(), !c.deleted);
        });
        EXPECT_EQ(passportRows(QStringLiteral("common"), QStringLiteral("2007"), QStringLiteral("05bXWmp00001")).size(),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(passportRows(QStringLiteral("common"), QStringLiteral("2007"), QStringLiteral("05bXWcp00001")).size(), 1);
    }
}

} // namespace
} // namespace territorial::test
