#include "form_driver.h"
#include "program_site.h"
#include "scripted_prompts.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "dbf/table.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::typeText;
using testing_support::whenModal;

qint64 rowsOf(const QString& dbf, const char* table)
{
    return dbf::Table::open(dbf + u'/' + QString::fromLatin1(table) + QStringLiteral(".dbf")).count();
}

// A program folder laid out from data/, the menu's new organisation, then the
// register and the hub on it, and the deletion of its passport from the hub.
TEST(RegisterOperations, NewOrganisationOpenedInTheHubAndDeleted)
{
    ProgramSite site;
    const QString dbf = site.dbf();
    Program program(site.root(), openHub);
    ProgramSite::answerFirstStart(program);
    ScriptedPrompts prompts;
    program.start();
    const QString previous = QString::number(QDate::currentDate().year() - 1);

    prompts.acknowledge().answer(true).answer(true).acknowledge();
    QString listed, inHub;
    whenModal([&](QWidget* newForm) {
        typeText(child<QLineEdit>(newForm, QStringLiteral("s_name")), QStringLiteral("Больница №1"));
        whenModal([&](QWidget* reg) {
            auto* grid = child<QAbstractItemView>(reg, QStringLiteral("grid"));
            listed = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
            whenModal([&](QWidget* hub) {
                inHub = child<QLineEdit>(hub, QStringLiteral("sh_name"))->text();
                child<QPushButton>(hub, QStringLiteral("deletion"))->click();
            });
            child<QPushButton>(reg, QStringLiteral("choose"))->click();
        });
        child<QPushButton>(newForm, QStringLiteral("enter"))->click();
    });
    program.run([&] { New_PsTO(program); });

    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("Заведена новая организация на ") + previous + QStringLiteral("  год!")},
                                  {QStringLiteral("Радиационно-гигиенический паспорт на ") + previous + QStringLiteral("  год"),
                                   QString(), QStringLiteral("организации Больница №1 "), QString(),
                                   QStringLiteral("удален из базы данных БЕЗ права восстановления.")}}));
    EXPECT_EQ(listed, QStringLiteral("05bXWmp00001"));
    EXPECT_EQ(inHub, QStringLiteral("Больница №1 "));
    EXPECT_EQ(rowsOf(dbf, "all_org2"), 0);
    EXPECT_EQ(rowsOf(dbf, "common"), 0);
    EXPECT_EQ(program.state().str_newo, QString());
    EXPECT_EQ(program.state().gccodpr, QStringLiteral("05bXW"));
}

} // namespace
} // namespace territorial::test
