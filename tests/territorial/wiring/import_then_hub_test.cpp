#include "form_driver.h"
#include "program_site.h"
#include "scripted_prompts.h"
#include "territorial/shell/exchange/archive_procedures.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/register/br_psp_to.h"
#include "territorial/shell/register/new_ps_co.h"
#include "territorial/shell/program.h"
#include "territorial/wiring/program_wiring.h"

#include "dbf/table.h"
#include "kit/archiver.h"
#include "kit/program_folder.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

// The transfer archive of one passport as the organisation program writes it:
// its identity, its constants, the card and the staff, no register, no memo files.
QString organisationArchive(const QString& folder)
{
    const QString cod = QStringLiteral("781iQmp00013");
    QDir(folder).mkpath(QStringLiteral("tmp"));
    auto table = [&](const char* name, const QList<dbf::Field>& fields, const QList<QVariantMap>& rows) {
        dbf::Table t = dbf::Table::create(folder + QStringLiteral("/tmp/") + QString::fromLatin1(name) + QStringLiteral(".dbf"), fields);
        for (const QVariantMap& r : rows)
            t.append(r);
    };
    const dbf::Field year{QStringLiteral("year"), 'C', 4, 0};
    const dbf::Field code{QStringLiteral("cod"), 'C', 12, 0};
    table("serv", {{QStringLiteral("ver"), 'C', 10, 0}, {QStringLiteral("prg_n"), 'C', 10, 0}, {QStringLiteral("inf1"), 'C', 1, 0}},
        {{{QStringLiteral("ver"), QStringLiteral("3.45")}, {QStringLiteral("prg_n"), QStringLiteral("QX-12")}}});
    table("serv_c", {{QStringLiteral("cod"), 'C', 5, 0}}, {{{QStringLiteral("cod"), QStringLiteral("781iQ")}}});
    table("common", {year, code, {QStringLiteral("s_name"), 'C', 60, 0}},
        {{{QStringLiteral("year"), QStringLiteral("2006")}, {QStringLiteral("cod"), cod}, {QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}});
    table("person", {year, code, {QStringLiteral("num"), 'C', 5, 0}, {QStringLiteral("name"), 'C', 40, 0}},
        {{{QStringLiteral("year"), QStringLiteral("2006")}, {QStringLiteral("cod"), cod}, {QStringLiteral("num"), QStringLiteral("00001")},
             {QStringLiteral("name"), QStringLiteral("Андреев Андрей")}}});
    const QString archive = folder + QStringLiteral("/F106_m13.7z");
    kit::Archiver(kit::ProgramFolder(folder)).pack(archive, {QStringLiteral("tmp\\*.dbf")});
    return archive;
}

// Starts the program and takes in the organisation's archive from the menu.
void importOrganisation(Program& program, ScriptedPrompts& prompts)
{
    QTemporaryDir sender;
    const QString archive = organisationArchive(sender.path());
    ProgramSite::answerFirstStart(program);
    program.start();
    prompts.openFile(archive).acknowledge();
    program.run([&] { In_PspCO(exchangeContext(program), program.state().gcstrf, program.state().sh_name); });
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_EQ(prompts.messages().last().first(), QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"));
    program.preparePass(1); // the pass that the import's EndPRG(1) asks for: reindex and reset
}

// An archive of the organisation program taken in from the menu; after the new pass
// of the start loop the register lists the organisation and its passport opens in the hub.
TEST(ImportThenHub, AnOrganisationsPassportOpensInTheHub)
{
    ProgramSite site;
    Program program(site.root(), openHub);
    ScriptedPrompts prompts;
    importOrganisation(program, prompts);

    QString listed, inHub, section;
    whenModal([&](QWidget* reg) {
        auto* grid = child<QAbstractItemView>(reg, QStringLiteral("grid"));
        listed = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
        whenModal([&](QWidget* hub) {
            inHub = child<QLineEdit>(hub, QStringLiteral("sh_name"))->text();
            for (const char* built : {"p02", "p3", "p5"})
                EXPECT_TRUE(child<QPushButton>(hub, QString::fromLatin1(built))->isEnabled()) << built;
            whenModal([&](QWidget* doses) {
                section = doses->windowTitle();
                child<QPushButton>(doses, QStringLiteral("exit"))->click();
            });
            child<QPushButton>(hub, QStringLiteral("p3"))->click();
            child<QPushButton>(hub, QStringLiteral("exit"))->click();
        });
        child<QPushButton>(reg, QStringLiteral("choose"))->click();
        whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
    });
    program.run([&] { Br_PspTO(program); });
    EXPECT_EQ(listed, QStringLiteral("781iQmp00013"));
    EXPECT_EQ(inHub, QStringLiteral("Поликлиника "));
    EXPECT_EQ(section, QStringLiteral("3. Дозы облучения граждан за счет деятельности организации"));
    EXPECT_EQ(dbf::Table::open(site.dbf() + QStringLiteral("/met_dosf.dbf")).count(), 1)
        << "section 3 of a medical organisation made its summary row";
    EXPECT_EQ(dbf::Table::open(site.dbf() + QStringLiteral("/person.dbf")).count(), 1);
}

// The office works on the imported passport from the hub: the card and a text
// section open on it and what is stored there is found on reopening.
TEST(ImportThenHub, TheCardAndTheTextSectionsOpenFromTheHub)
{
    ProgramSite site;
    Program program(site.root(), openHub);
    ScriptedPrompts prompts;
    importOrganisation(program, prompts);

    QStringList enabled;
    QString card, conclusion;
    prompts.acknowledge().answer(true); // the card has no OKPO code; the conclusion is stored
    whenModal([&](QWidget* reg) {
        whenModal([&](QWidget* hub) {
            for (const char* name : {"p01", "p4", "p6", "p7", "p8"}) {
                if (child<QPushButton>(hub, QString::fromLatin1(name))->isEnabled())
                    enabled << QString::fromLatin1(name);
            }
            whenModal([&](QWidget* form) {
                card = form->windowTitle();
                child<QPushButton>(form, QStringLiteral("exit"))->click();
                whenModal([&](QWidget* editor) {
                    auto* box = child<QPlainTextEdit>(editor, QStringLiteral("txt_memo"));
                    conclusion = box->toPlainText().section(u'\n', 0, 0);
                    box->moveCursor(QTextCursor::End);
                    testing_support::typeText(box, QStringLiteral("Проверено."));
                    child<QPushButton>(editor, QStringLiteral("exit"))->click();
                    whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
                });
                child<QPushButton>(hub, QStringLiteral("p8"))->click();
            });
            child<QPushButton>(hub, QStringLiteral("p01"))->click();
        });
        child<QPushButton>(reg, QStringLiteral("choose"))->click();
        whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
    });
    program.run([&] { Br_PspTO(program); });

    EXPECT_EQ(enabled, (QStringList{QStringLiteral("p01"), QStringLiteral("p4"), QStringLiteral("p6"), QStringLiteral("p7"),
                                    QStringLiteral("p8")}));
    EXPECT_EQ(card, QStringLiteral("Общие сведения об организации"));
    EXPECT_EQ(conclusion, QStringLiteral(" Информация, содержащаяся в радиационно-гигиеническом паспорте за 2006 год, (не) достоверна."));
    dbf::Table common = dbf::Table::open(site.dbf() + QStringLiteral("/common.dbf"));
    ASSERT_TRUE(common.first());
    EXPECT_TRUE(common.text(u"p_8").endsWith(QStringLiteral("\rПроверено."))) << common.text(u"p_8").right(40).toStdString();
    EXPECT_FALSE(prompts.pending());
}

// The hub's "Форма №1-ДОЗ" leads to the personnel section of the imported
// passport, whose staff list shows the staff that came with it.
TEST(ImportThenHub, ThePersonnelSectionShowsTheImportedStaff)
{
    ProgramSite site;
    Program program(site.root(), openHub);
    ScriptedPrompts prompts;
    importOrganisation(program, prompts);

    QString section, staff;
    whenModal([&](QWidget* reg) {
        whenModal([&](QWidget* hub) {
            whenModal([&](QWidget* personnel) {
                section = personnel->windowTitle();
                whenModal([&](QWidget* list) {
                    staff = child<QLineEdit>(list, QStringLiteral("num_recf1"))->text();
                    child<QPushButton>(list, QStringLiteral("exit"))->click();
                    whenModal([&](QWidget* again) {
                        child<QPushButton>(again, QStringLiteral("exit"))->click();
                        whenModal([&](QWidget* hubAgain) { child<QPushButton>(hubAgain, QStringLiteral("exit"))->click(); });
                    });
                });
                child<QPushButton>(personnel, QStringLiteral("pers_br"))->click();
            });
            child<QPushButton>(hub, QStringLiteral("form1"))->click();
        });
        child<QPushButton>(reg, QStringLiteral("choose"))->click();
        whenModal([&](QWidget* again) { child<QPushButton>(again, QStringLiteral("exit"))->click(); });
    });
    program.run([&] { Br_PspTO(program); });
    EXPECT_EQ(section, QStringLiteral("Облучение персонала"));
    EXPECT_EQ(staff, QStringLiteral("1"));
}

} // namespace
} // namespace territorial::test
