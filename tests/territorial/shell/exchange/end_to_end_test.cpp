/*
 * Runs the exchange procedures against folders and archives on disk, with scripted answers
 * standing in for the person at the prompts. The import test builds a 7z archive from in-memory
 * tables, takes it in, reindexes and then follows the key that the import hands back into the
 * tables. The backup and register tests start from a Program, derive the exchange context from it
 * and judge the result by what the written archives hold as well as by the last message. The
 * answers must be queued before a procedure is called, because it asks its questions while it
 * runs.
 */
#include "exchange_fixture.h"

#include "scripted_prompts.h"
#include "shared/a_index.h"
#include "territorial/shell/catalogue.h"
#include "shell_folder.h"
#include "territorial/shell/exchange/archive_procedures.h"
#include "territorial/shell/exchange/exchange_operations.h"
#include "territorial/shell/program.h"
#include "territorial/shell/register/org_register.h"
#include "territorial/shell/register/register_year_archives.h"
#include "territorial/shell/register/register_hooks.h"
#include "territorial/shell/state.h"

using namespace exchange_test;

namespace {

// A program folder laid out from the shipped data takes the organisation
// program's archive from the menu's import; after the reindex that the import
// asks for, the passport's card and staff are found by its key.
TEST(ExchangeEndToEnd, AnOrganisationsArchiveIsFoundByItsKeyAfterTheImport)
{
    shell_testing::ShellFolder site;
    QDir(site.root()).mkpath(QStringLiteral("archive"));
    QTemporaryDir scratch;
    const QString archive = scratch.filePath(QStringLiteral("F106_m13.7z"));
    const QString cod = QStringLiteral("781iQmp00013");
    QList<QVariantMap> staff;
    // The names are out of alphabetical order on purpose, and all three rows share the same num
    // and num_ins. Their order on reading back can therefore show whether the index was used.
    for (const char* name : {"Яковлев Яков", "Андреев Андрей", "Борисов Борис"})
        staff.append(row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"num", QStringLiteral("00001")},
            {"name", QString::fromUtf8(name)}, {"num_ins", QStringLiteral("112-233-445 95")}}));
    makeArchive(archive,
        {{QStringLiteral("tmp/serv.dbf"),
             tableBytes(Installation::servFields(), {row({{"ver", QStringLiteral("3.45")}, {"prg_n", QStringLiteral("QX-12")}})}).dbf},
            {QStringLiteral("tmp/serv_c.dbf"), tableBytes({{QStringLiteral("cod"), 'C', 5, 0}}, {}).dbf},
            {QStringLiteral("tmp/common.dbf"),
                tableBytes({{QStringLiteral("year"), 'C', 4, 0}, {QStringLiteral("cod"), 'C', 12, 0},
                               {QStringLiteral("s_name"), 'C', 60, 0}, {QStringLiteral("pers_aa"), 'N', 6, 0}},
                    {row({{"year", QStringLiteral("2006")}, {"cod", cod}, {"s_name", QStringLiteral("Поликлиника")}})})
                    .dbf},
            {QStringLiteral("tmp/person.dbf"), tableBytes(Installation::personFields(), staff).dbf},
            {QStringLiteral("tmp/pers_1.dbf"), tableBytes(Installation::pers1Fields(), {}).dbf}});

    territorial::ExchangeContext context{site.root(), {}, {}};
    QList<int> ended;
    // The lambda holds a reference to ended, so ended has to be declared before the call and
    // outlive it.
    context.endPRG = [&](int code) { ended.append(code); };
    testing_support::ScriptedPrompts prompts;
    prompts.openFile(archive).acknowledge();
    QString gcstrf;
    QString sh_name;
    // gcstrf goes in empty and comes back as the key that the seeks below use.
    territorial::In_PspCO(context, gcstrf, sh_name);
    // Exactly one call of endPRG with code 1 is expected. The test stops here otherwise, since the
    // lookups below would have no imported data to find.
    ASSERT_EQ(ended, QList<int>{1}) << prompts.messages().last().join(u'|').toStdString();
    // The index has to be rebuilt before the seeks, which look for the imported rows by key.
    shared::a_Index(site.dbf(), QStringLiteral("f_tableD"));

    const shared::Catalogue catalogue = territorial::catalogueOf(site.dbf());
    dbf::Table common = catalogue.openTable(u"common");
    ASSERT_TRUE(common.seek(gcstrf));
    EXPECT_EQ(common.trimmedText(u"s_name"), QStringLiteral("Поликлиника"));

    dbf::Table person = catalogue.openTable(u"person");
    QStringList names;
    // gcstrf serves as a key prefix here: seek lands on the first matching row and next moves on
    // until a key no longer starts with it. If nothing is found, names stays empty and the
    // comparison below fails.
    for (bool found = person.seek(gcstrf); found && person.currentKey().startsWith(gcstrf); found = person.next())
        names.append(person.trimmedText(u"name"));
    // The rows went in as Яковлев, Андреев, Борисов, so this order can come from the index but not
    // from the order of the records.
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("Андреев Андрей"), QStringLiteral("Борисов Борис"), QStringLiteral("Яковлев Яков")}));

    dbf::Table all_org2 = dbf::Table::open(site.file(QStringLiteral("all_org2.dbf")));
    ASSERT_TRUE(all_org2.first());
    EXPECT_EQ(all_org2.trimmedText(u"cod"), cod);
}

// The menu's backup runs the procedure on the program's own folder.
TEST(ExchangeEndToEnd, TheMenusBackupWritesTheProgramsArchive)
{
    shell_testing::ShellFolder site;
    QDir(site.root()).mkpath(QStringLiteral("archive"));
    territorial::Program program(site.root());
    testing_support::ScriptedPrompts prompts;
    prompts.answer(true).acknowledge();
    territorial::Arch_DoT(territorial::exchangeContext(program));
    EXPECT_EQ(prompts.messages().last(), QStringList{QStringLiteral("Резервная копия базы данных успешно создана!")});
    // The success message alone would not prove that the tables were packed, so the archive itself
    // is listed for one of them.
    EXPECT_TRUE(archiveEntries(site.root() + QStringLiteral("/archive/Arch_Co.7z")).contains(QStringLiteral("dbf/common.dbf")));
}

// The register's "Проверка" shows the whole year before it checks, and its
// "Передача" writes every passport of the year whatever the view.
TEST(ExchangeEndToEnd, TheRegistersYearArchivesWorkOnTheWholeYear)
{
    Installation site;
    // The two passports share a year but differ in cod and okpo. That lets the "мед." view show
    // one of them while the year holds two, and lets the check report a single finding.
    site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWmp00001"), QStringLiteral("Больница"), QStringLiteral("12345678"));
    site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), QStringLiteral("1"));
    territorial::Program program(site.root());
    const territorial::ExchangeContext exchange = territorial::exchangeContext(program);
    territorial::State state;
    state.gnyearw = QStringLiteral("2007");
    state.g_typ = QStringLiteral("мед.");
    {
        territorial::OrgRegister reg(site.dbf());
        reg.setView(state.gnyearw, state.g_typ);
        // This is the precondition for the rest: if the narrow view already showed both rows, the
        // count of 2 after the check would not show that the view was widened.
        ASSERT_EQ(reg.count(), 1);

        testing_support::ScriptedPrompts prompts;
        // One queue of answers serves both the check and the export, so a change in the number of
        // prompts in the first shifts the answers that the second receives.
        prompts.answer(true).answer(false).answer(true).acknowledge();
        territorial::checkRegisterYear(exchange, state, reg);
        // The check replaces "мед." in the caller's state and leaves it so, which is why state is
        // passed as a variable that can change.
        EXPECT_EQ(state.g_typ, QStringLiteral("все"));
        EXPECT_EQ(state.num_recf, 2);
        EXPECT_EQ(site.rowsOf(QStringLiteral("comm_err")).size(), 1);

        territorial::exportRegisterYear(exchange, state, reg);
        EXPECT_EQ(prompts.messages().last().last(), QStringLiteral("за 2007 год успешно создан!"));
    }
    QTemporaryDir out;
    takeFromArchive(site.file(QStringLiteral("archive/pc_2007.7z")), QStringLiteral("tmp"),
        {QStringLiteral("all_org2.dbf")}, out.path());
    // Both passports must be in the exported register, including the one that the first view left
    // out.
    EXPECT_EQ(Installation::rows(out.filePath(QStringLiteral("all_org2.dbf"))).size(), 2);
}

} // namespace
