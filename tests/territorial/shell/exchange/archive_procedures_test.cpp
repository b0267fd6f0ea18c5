/*
 * Runs the import, check, backup and restore procedures on a test installation, with the user's
 * replies scripted and the hooks for printing and ending the program replaced by recorders. A test
 * queues its replies in the order the procedure asks for them, calls the procedure, then checks
 * the messages, the printed paths and the end codes. The fixture is new for each test, but the
 * recorders add up within one, so a second call in the same test is checked against everything
 * recorded so far.
 */
#include "exchange_fixture.h"

#include "kit/admin_password.h"
#include "kit/program_folder.h"
#include "scripted_prompts.h"
#include "territorial/shell/exchange/archive_procedures.h"
#include "territorial/shell/exchange/backup_archive.h"

using namespace exchange_test;
using testing_support::ScriptedPrompts;

namespace {

class ArchiveProceduresTest : public testing::Test {
protected:
    void SetUp() override
    {
        context.programFolder = site.root();
        context.runRep = [this](const QString& path) { printed.append(path); };
        // The end of the program is only noted, so the test process goes on and can check the
        // code.
        context.endPRG = [this](int code) { ended.append(code); };
    }

    // Packs one serv row naming the sender and one card row under tmp/. The import accepts this
    // archive, while the archive test reports errors in it, so one file serves both cases.
    QString organisationArchive()
    {
        const QString path = scratch.filePath(QStringLiteral("F106_m13.7z"));
        // A table with memo fields keeps their text in the .fpt, so both parts are made here and
        // packed together.
        const TableFiles common = tableBytes(Installation::commonFields(),
            {row({{"year", QStringLiteral("2006")}, {"cod", QStringLiteral("781iQmp00013")}, {"s_name", QStringLiteral("Аптека")},
                {"okpo", QStringLiteral("1")}})});
        makeArchive(path,
            {{QStringLiteral("tmp/serv.dbf"),
                 tableBytes(Installation::servFields(), {row({{"ver", QStringLiteral("3.45")}, {"prg_n", QStringLiteral("QX-12")}})}).dbf},
                {QStringLiteral("tmp/common.dbf"), common.dbf}, {QStringLiteral("tmp/common.fpt"), common.fpt}});
        return path;
    }

    Installation site;
    QTemporaryDir scratch;
    territorial::ExchangeContext context;
    QStringList printed;
    QList<int> ended;
    ScriptedPrompts prompts;
};

TEST_F(ArchiveProceduresTest, AnImportEndsTheWaitWithOneAndNamesThePassport)
{
    // The order matters: first the file is chosen, then the closing message is acknowledged.
    prompts.openFile(organisationArchive()).acknowledge();
    QString gcstrf;
    QString sh_name;
    territorial::In_PspCO(context, gcstrf, sh_name);
    EXPECT_EQ(prompts.shown().first().title, QStringLiteral("Рез. копия:"));
    EXPECT_EQ(prompts.messages().last().first(), QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"));
    // Year and code of the archived card joined: 2006 and 781iQmp00013.
    EXPECT_EQ(gcstrf, QStringLiteral("2006781iQmp00013"));
    // The name comes back with one blank after it, though the card was written without one.
    EXPECT_EQ(sh_name, QStringLiteral("Аптека "));
    // An import ends with 1, unlike a finished restore, which ends with 0.
    EXPECT_EQ(ended, QList<int>{1});
}

TEST_F(ArchiveProceduresTest, ACancelledChoiceDoesNothing)
{
    // An empty path is what a file dialog returns when it is cancelled.
    prompts.openFile(QString());
    QString gcstrf;
    QString sh_name;
    territorial::In_PspCO(context, gcstrf, sh_name);
    EXPECT_TRUE(ended.isEmpty());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ArchiveProceduresTest, TheArchiveTestShowsTheSenderAndPrintsTheLists)
{
    // Yes to the opening question, the archive, then two messages to close: the sender first, the
    // result second.
    prompts.answer(true).openFile(organisationArchive()).acknowledge().acknowledge();
    territorial::Tst_Info(context);
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages()[0], QStringList{QStringLiteral("Данные переданы программой  QX-12 версия 3.45")});
    // The verdict is the third line of the result message.
    EXPECT_EQ(prompts.messages()[1].at(2), QStringLiteral("ЕСТЬ ОШИБКИ"));
    EXPECT_EQ(printed, QStringList{QStringLiteral("dbf\\comm_err.sab")});
}

TEST_F(ArchiveProceduresTest, TheYearsCheckAsksBeforeItPrints)
{
    site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00001"), QStringLiteral("Завод"), QStringLiteral("12345678"));
    // Without errors there is one question and one message, and printing is not offered.
    prompts.answer(true).acknowledge();
    territorial::checkYearCodes(context, QStringLiteral("2007"));
    EXPECT_EQ(prompts.messages().last(),
        (QStringList{QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("ОШИБОК НЕТ")}));

    site.addPassport(QStringLiteral("2007"), QStringLiteral("05bXWcp00002"), QStringLiteral("Порт"), QStringLiteral("1"));
    // With errors a second question follows, about printing. No leaves the recorder empty; the
    // next run says Yes and adds the list once.
    prompts.answer(true).answer(false);
    territorial::checkYearCodes(context, QStringLiteral("2007"));
    EXPECT_TRUE(printed.isEmpty());
    prompts.answer(true).answer(true);
    territorial::checkYearCodes(context, QStringLiteral("2007"));
    EXPECT_EQ(printed, QStringList{QStringLiteral("dbf\\comm_err.sab")});
}

TEST_F(ArchiveProceduresTest, ARestoreEndsTheProgramOnlyWhenItWasDone)
{
    // No backup has been made yet, so the confirmed restore only reports that and the program is
    // not ended.
    prompts.answer(true).acknowledge();
    territorial::Arch_ReT(context);
    EXPECT_EQ(prompts.messages().last().at(2), QStringLiteral("Отсутствует  резервная   копия."));
    EXPECT_TRUE(ended.isEmpty());

    // Two pairs of question and message, queued together: the first is used up by Arch_DoT, the
    // second by Arch_ReT, which needs the backup just made.
    prompts.answer(true).acknowledge().answer(true).acknowledge();
    territorial::Arch_DoT(context);
    territorial::Arch_ReT(context);
    EXPECT_EQ(prompts.messages().last().first(), QStringLiteral("Восстановление информации УСПЕШНО проведено!"));
    EXPECT_EQ(ended, QList<int>{0});
}

TEST_F(ArchiveProceduresTest, TheYearImportWantsTheAdministratorPassword)
{
    kit::AdminPassword::of(kit::ProgramFolder(site.root())).set(QStringLiteral("secret"), 1000);
    // Taken after the password is set, so that any change made by setting it is not mistaken for
    // one made by the refused import.
    const auto before = site.snapshot();
    prompts.type(QStringLiteral("wrong")).acknowledge();
    QString g_pass;
    territorial::In_YCO(context, g_pass);
    EXPECT_EQ(prompts.messages().last(), QStringList{QStringLiteral("Неверный пароль! В доступе отказано!")});
    EXPECT_EQ(site.snapshot(), before);
}

} // namespace
