#include "org_folder.h"

#include "organisation/integrity_check.h"
#include "organisation/program.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "dbf/table.h"
#include "kit/file_faults.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

using organisation::Program;
using org_testing::OrgFolder;

const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

QAction* action(Program& p, const char* name)
{
    return p.window().menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

QMenu* pad(Program& p, const char* name)
{
    return p.window().menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

void started(Program& p)
{
    p.start();
    p.preparePass(p.state().gnfin);
}

TEST(Start, FirstStartRegistersStampsServAndOffersTheMenu)
{
    const OrgFolder f;
    testing_support::ScriptedPrompts prompts;
    Program p(f.root());
    p.reg_st1 = [](const QList<organisation::Installation::Subject>&, organisation::State& s) {
        s.gccodt = QStringLiteral("78");
        s.name_ter = QStringLiteral("г. Санкт-Петербург");
    };
    p.reg_st2 = [](organisation::State& s) {
        s.coddist = 5;
        s.codorg = 12;
    };
    started(p);
    EXPECT_EQ(p.state().gccodpr, QStringLiteral("781iQ"));
    const QList<QVariantMap> serv = f.rows(QStringLiteral("serv"));
    ASSERT_EQ(serv.size(), 1);
    EXPECT_EQ(serv.first().value(QStringLiteral("ver")).toString().trimmed(), QStringLiteral("3.45"));
    EXPECT_EQ(serv.first().value(QStringLiteral("prg_n")).toString().trimmed(), QStringLiteral("QX-12"));
    EXPECT_EQ(p.window().windowTitle(), Program::caption());
    EXPECT_FALSE(p.state().gm3);
    EXPECT_TRUE(pad(p, "organisation")->menuAction()->isEnabled());
    EXPECT_TRUE(action(p, "7za_Do")->isEnabled());
    EXPECT_TRUE(action(p, "reg_cho1")->isEnabled());
    EXPECT_EQ(action(p, "about_o1")->text().at(0), QChar(u'O')); // the Latin capital
    EXPECT_TRUE(QFile::exists(f.file(QStringLiteral("common.idx"))));
    EXPECT_EQ(p.state().gncurryear, QDate::currentDate().year());
}

struct Fault {
    const char* what;
    std::function<void(const OrgFolder&)> make;
    QStringList message;
};

TEST(Start, AFaultBlocksTheOrganisationPadBackupAndRegistration)
{
    const Fault faults[] = {
        {"missing catalogue", [](const OrgFolder& f) { QFile::remove(f.file(QStringLiteral("f_tab12.dbf"))); },
            {QStringLiteral("Отсутствует файл F_tab12.dbf"), QStringLiteral(" "), restore}},
        {"missing table", [](const OrgFolder& f) { QFile::remove(f.file(QStringLiteral("person.dbf"))); },
            {QStringLiteral("Нарушена целостность базы данных!"), QString(), QStringLiteral("Отсутствует файл: dbf\\person.dbf"),
                QString(), restore}},
        {"missing serv", [](const OrgFolder& f) { QFile::remove(f.file(QStringLiteral("serv.dbf"))); },
            {QStringLiteral("Нарушена целостность базы данных!"), QString(), QStringLiteral("Отсутствует файл: dbf\\serv.dbf"),
                QString(), restore}},
        {"missing template",
            [](const OrgFolder& f) {
                dbf::Table cat = dbf::Table::open(f.file(QStringLiteral("f_tab12.dbf")));
                cat.append({{QStringLiteral("file_n"), QStringLiteral("absent")}, {QStringLiteral("file_e"), QStringLiteral("sab")}});
            },
            {QStringLiteral("Нарушена целостность структуры данных!"), QString(),
                QStringLiteral("Отсутствует файл: dbf\\absent.sab"), QString(),
                QStringLiteral("Необходимо ПЕРЕУСТАНОВИТЬ программу")}},
        {"missing template of the checks", [](const OrgFolder& f) { QFile::remove(f.file(QStringLiteral("dos1_err.sab"))); },
            {QStringLiteral("Нарушена целостность структуры данных!"), QString(),
                QStringLiteral("Отсутствует файл: dbf\\dos1_err.sab"), QString(),
                QStringLiteral("Необходимо ПЕРЕУСТАНОВИТЬ программу")}},
    };
    for (const Fault& fault : faults) {
        const OrgFolder f;
        f.registerInstallation();
        fault.make(f);
        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        Program p(f.root());
        started(p);
        EXPECT_EQ(prompts.messages().value(0), fault.message) << fault.what;
        EXPECT_TRUE(p.state().gm3 && p.state().gm11) << fault.what;
        EXPECT_FALSE(pad(p, "organisation")->menuAction()->isEnabled()) << fault.what;
        EXPECT_FALSE(action(p, "7za_Do")->isEnabled()) << fault.what;
        EXPECT_FALSE(action(p, "reg_cho1")->isEnabled()) << fault.what;
        EXPECT_TRUE(action(p, "Corr_O1")->isEnabled()) << fault.what;
        EXPECT_TRUE(action(p, "7za_Re")->isEnabled()) << fault.what;
        // Offered, and refused with the reason: it would write over what the check refused.
        prompts.answer(true).acknowledge();
        action(p, "Corr_O1")->trigger();
        EXPECT_EQ(prompts.messages().value(1).value(0), QStringLiteral("Коррекция информации НЕВОЗМОЖНА!")) << fault.what;
    }
}

TEST(Start, AJournalThatCannotBeSettledBlocksTheMenuAndTheCheckIsNotRun)
{
    const OrgFolder f;
    f.registerInstallation();
    {
        QFile journal(f.root() + QStringLiteral("/journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("not a journal\n");
    }
    QFile::remove(f.file(QStringLiteral("common.idx")));
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    started(p);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first().value(0), QStringLiteral("Прерванную операцию не удалось ни завершить, ни отменить:"));
    EXPECT_TRUE(p.state().gm3 && p.state().gm11);
    EXPECT_FALSE(pad(p, "organisation")->menuAction()->isEnabled());
    EXPECT_FALSE(QFile::exists(f.file(QStringLiteral("common.idx")))); // the check did not run
    EXPECT_TRUE(QFile::exists(f.root() + QStringLiteral("/journal")));
    prompts.answer(true).acknowledge();
    action(p, "Corr_O1")->trigger();
    EXPECT_EQ(prompts.messages().value(1).value(2).left(35), QStringLiteral("Не завершена прерванная операция, е"));
}

// A person appended with the program killed after the row and before its count.
TEST(Start, ARowAKillLeftUncountedIsCutBackAndTheMenuIsOpen)
{
    const OrgFolder f;
    f.registerInstallation();
    f.append(QStringLiteral("person"), org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
        {{QStringLiteral("num"), QStringLiteral("00001")}, {QStringLiteral("name"), QStringLiteral("Иванов")}}));
    const QList<QVariantMap> before = f.rows(QStringLiteral("person"));
    {
        dbf::Table person = dbf::Table::open(f.file(QStringLiteral("person.dbf")));
        kit::FileFaults::reset();
        kit::FileFaults::killAfter(1);
        EXPECT_ANY_THROW(person.append(org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
            {{QStringLiteral("num"), QStringLiteral("00002")}, {QStringLiteral("name"), QStringLiteral("Петров")}})));
    }
    kit::FileFaults::reset();
    ASSERT_FALSE(dbf::Table::open(f.file(QStringLiteral("person.dbf"))).warnings().isEmpty());

    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    started(p);
    ASSERT_FALSE(prompts.messages().isEmpty());
    EXPECT_EQ(prompts.messages().first(),
        (QStringList{QStringLiteral("Прерванная запись отменена:"),
            QStringLiteral("dbf\\person.dbf: недописанная последняя запись удалена,"),
            QStringLiteral("остальные записи не изменились.")}));
    EXPECT_FALSE(p.state().gm3);
    EXPECT_TRUE(pad(p, "organisation")->menuAction()->isEnabled());
    EXPECT_EQ(f.rows(QStringLiteral("person")), before);
}

TEST(Start, TheCheckStopsAtTheFirstMissingFileAndPacksEveryTableBeforeIt)
{
    const OrgFolder f;
    f.registerInstallation();
    dbf::Table srf = dbf::Table::open(f.file(QStringLiteral("srf.dbf")));
    srf.first();
    srf.deleteRow();
    srf.close();
    dbf::Table perDose = dbf::Table::open(f.file(QStringLiteral("per_dose.dbf")));
    perDose.append(org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001")));
    perDose.deleteRow();
    perDose.close();
    QFile::remove(f.file(QStringLiteral("person.dbf")));
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    Program p(f.root());
    started(p);
    EXPECT_EQ(dbf::Table::open(f.file(QStringLiteral("srf.dbf"))).recordCount(), 82); // packed, before person
    EXPECT_EQ(dbf::Table::open(f.file(QStringLiteral("per_dose.dbf"))).recordCount(), 1); // after person: untouched
}

TEST(Start, EveryTableIsPackedOnlyKeyedOnesIndexedAndTheCatalogueLeftAlone)
{
    const OrgFolder f;
    f.registerInstallation();
    for (const char* table : {"comm_err", "f_tab12"}) {
        dbf::Table t = dbf::Table::open(f.file(QString::fromLatin1(table) + QStringLiteral(".dbf")));
        t.appendBlank();
        t.deleteRow();
    }
    const qint64 catalogueRows = dbf::Table::open(f.file(QStringLiteral("f_tab12.dbf"))).recordCount();
    Program p(f.root());
    started(p);
    EXPECT_EQ(dbf::Table::open(f.file(QStringLiteral("comm_err.dbf"))).recordCount(), 0);
    EXPECT_FALSE(QFile::exists(f.file(QStringLiteral("comm_err.idx"))));
    EXPECT_EQ(dbf::Table::open(f.file(QStringLiteral("f_tab12.dbf"))).recordCount(), catalogueRows) << "the deleted row stays";
    EXPECT_FALSE(QFile::exists(f.file(QStringLiteral("f_tab12.idx"))));
}

// Every table of the folder: its rows as they read, whatever a pack did to its bytes.
QMap<QString, QList<QVariantMap>> tableRows(const OrgFolder& f)
{
    QMap<QString, QList<QVariantMap>> tables;
    for (const QFileInfo& fi : QDir(f.dbf()).entryInfoList({QStringLiteral("*.dbf")}, QDir::Files))
        tables.insert(fi.fileName(), f.rows(fi.completeBaseName()));
    return tables;
}

// Whichever write of the check's packs and indexes the disk fills on (0 bytes
// free: the first), the check says the disk is full, advises no restore, and
// the next check, once there is room, passes with every row still there.
TEST(Start, AFullDiskIsSaidAsSuchAndNoRestoreIsAdvised)
{
    using kit::FileFaults;
    int calls = 0;
    {
        const OrgFolder f;
        f.registerInstallation();
        FileFaults::reset();
        ASSERT_EQ(organisation::IntegrityCheck::run(f.dbf()), QStringList());
        calls = FileFaults::calls();
        FileFaults::reset();
    }
    ASSERT_GT(calls, 2);
    for (const int from : {1, 2, calls / 2}) {
        SCOPED_TRACE(testing::Message() << "the disk is full from call " << from << " of " << calls);
        const OrgFolder f;
        f.registerInstallation();
        f.append(QStringLiteral("person"), org_testing::row(QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
                                               {{QStringLiteral("name"), QStringLiteral("Иванов")}}));
        const auto before = tableRows(f);
        FileFaults::reset();
        FileFaults::fillDisk(from);
        const QStringList message = organisation::IntegrityCheck::run(f.dbf());
        FileFaults::reset();
        ASSERT_GE(message.size(), 4) << message.join(u'|').toStdString();
        EXPECT_EQ(message.first(), QStringLiteral("Недостаточно места на диске"));
        EXPECT_TRUE(message[2].startsWith(QStringLiteral("Не удалось записать файл: dbf\\"))) << message[2].toStdString();
        EXPECT_TRUE(message[3].contains(QStringLiteral("No space left on device"))) << message[3].toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Данные не изменены.")));
        EXPECT_FALSE(message.contains(restore));
        EXPECT_EQ(tableRows(f), before);
        EXPECT_EQ(organisation::IntegrityCheck::run(f.dbf()), QStringList());
        EXPECT_EQ(tableRows(f), before);
    }
}

TEST(Start, ExitEndsTheLoop)
{
    const OrgFolder f;
    f.registerInstallation();
    Program p(f.root());
    started(p);
    action(p, "exit")->trigger();
    EXPECT_EQ(p.state().gnfin, 0);
}

} // namespace
