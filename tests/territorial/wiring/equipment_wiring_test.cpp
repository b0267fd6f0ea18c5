#include "form_driver.h"
#include "program_site.h"
#include "scripted_prompts.h"
#include "territorial/passport/br_eqp1.h"
#include "territorial/shell/program.h"

#include "dbf/table.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

// The passport hub's "Оборудование" opens the kind list on the program's folder;
// a kind deleted there takes its units with it.
TEST(EquipmentWiring, TheKindListIsWiredIn)
{
    ProgramSite site;
    const QVariantMap passport{{QStringLiteral("year"), QStringLiteral("2007")},
                               {QStringLiteral("cod"), QStringLiteral("05bXWmp00001")}};
    QVariantMap kind = passport;
    kind.insert(QStringLiteral("name"), QStringLiteral("Дефектоскоп"));
    dbf::Table::open(site.dbf() + QStringLiteral("/w_equipm.dbf")).append(kind);
    QVariantMap unit = passport;
    unit.insert(QStringLiteral("num"), QStringLiteral("0001"));
    unit.insert(QStringLiteral("name1"), QStringLiteral("РИД-11"));
    dbf::Table::open(site.dbf() + QStringLiteral("/w_eqp1.dbf")).append(unit);
    Program program(site.root());
    State& state = program.state();
    state.gnyearw = QStringLiteral("2007");
    state.gccodpr = QStringLiteral("05bXWmp00001");
    state.gcstrf = state.gnyearw + state.gccodpr;
    state.glyeare = true;
    testing_support::ScriptedPrompts prompts;
    prompts.answer(true);
    QString title;
    testing_support::whenModal([&](QWidget* kinds) {
        title = kinds->windowTitle();
        testing_support::child<QPushButton>(kinds, QStringLiteral("delete"))->click();
        testing_support::child<QPushButton>(kinds, QStringLiteral("exit"))->click();
    });
    br_eqp1(state, program.dbf(), &program.reports());
    EXPECT_EQ(title, QStringLiteral("Перечень оборудования, содержащего ИИИ"));
    for (const char* table : {"/w_equipm.dbf", "/w_eqp1.dbf"}) {
        dbf::Table rows = dbf::Table::open(site.dbf() + QString::fromLatin1(table));
        EXPECT_EQ(rows.count(), 0) << table;
    }
}

} // namespace
} // namespace territorial::test
