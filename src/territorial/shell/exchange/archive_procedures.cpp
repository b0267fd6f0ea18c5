/*
 * Carries each archive command from the question to the closing message. A command collects what
 * it needs from the user, builds a worker object for that one call from the context's folder, and
 * passes the worker's outcome to tell(). Nothing is kept here between calls: the caller's strings
 * carry the passport key and name back, and the context's callbacks print and end the menu wait.
 * Declining a question or choosing no file ends a command without a message.
 */
#include "territorial/shell/exchange/archive_procedures.h"

#include "dbf/table.h"
#include "kit/admin_password.h"
#include "kit/print_job.h"
#include "kit/program_folder.h"
#include "kit/prompts.h"
#include "shared/message_boxes.h"
#include "territorial/shell/exchange/archive_test.h"
#include "territorial/shell/exchange/backup_archive.h"
#include "territorial/shell/exchange/code_check.h"
#include "territorial/shell/exchange/conclusion_archive.h"
#include "territorial/shell/exchange/earlier_import.h"
#include "territorial/shell/exchange/transfer_import.h"
#include "territorial/shell/exchange/transfer_writer.h"

#include <QDir>

namespace territorial {

namespace {

using shared::Outcome;

kit::ProgramFolder folderOf(const ExchangeContext& context) { return kit::ProgramFolder(context.programFolder); }
kit::Archiver archiverOf(const ExchangeContext& context) { return kit::Archiver(folderOf(context)); }

void tell(const Outcome& outcome)
{
    // Successes, refusals and failures are shown alike; a cancelled outcome or one without lines
    // shows nothing, so callers can pass on every outcome untested.
    if (outcome.kind != Outcome::Kind::Cancelled && !outcome.lines.isEmpty())
        shared::sayOkLines(outcome.lines);
}

QString chooseArchive(const ExchangeContext& context, const QString& prompt, const QString& extension)
{
    // The extension comes without its dot: "7z" gives the filter "*.7z". The dialog starts in the
    // archive folder, and callers take an empty answer as a cancel.
    return kit::Prompts::current().openFileName(
        prompt, folderOf(context).archive(), QStringLiteral("*.") + extension);
}

void print(const ExchangeContext& context, const QStringList& templates)
{
    // Just the base name is kept and the template path is built anew from it: "dbf/comm_err.sab"
    // gives "comm_err". Calling an unset runRep would throw, so without one nothing is printed.
    for (const QString& path : templates) {
        if (context.runRep)
            context.runRep(kit::PrintJob::templatePath(QFileInfo(path).completeBaseName()));
    }
}

bool askCheck()
{
    return shared::SayYN(QStringLiteral("Проверка кода ОКПО, № ГПС и кода профессии!"), QString(),
        QStringLiteral("Провести проверку информации?"));
}

void finishImport(const ExchangeContext& context, const exchange::TransferImport::Result& result, QString& gcstrf,
    QString& sh_name)
{
    // The caller's strings change only when the import filled in a key; otherwise they still name
    // the passport that was there before. The short name gets one trailing blank.
    if (!result.key.year.isEmpty()) {
        gcstrf = result.key.text();
        sh_name = result.shortName + u' ';
    }
    // The message comes before endPRG, so the user has read it by the time the menu wait is ended.
    tell(result.outcome);
    if (result.outcome.done() && context.endPRG)
        context.endPRG(1);
}

} // namespace

void Exp_PspO(const ExchangeContext& context, const QString& gnyearw, const QString& gccodpr, dbf::Table& all_org2)
{
    // The key is built as year, then code. Both are strings, so a swapped pair would still
    // compile.
    tell(exchange::TransferWriter(folderOf(context), archiverOf(context)).writePassport({gnyearw, gccodpr}, all_org2));
}

void Exp_YCO(const ExchangeContext& context, const QString& gnyearw, dbf::Table& all_org2)
{
    if (!shared::SayYN(QStringLiteral("Создать файл передачи информации от всех организаций за ") + gnyearw
            + QStringLiteral(" год?")))
        return;
    tell(exchange::TransferWriter(folderOf(context), archiverOf(context)).writeYear(gnyearw, all_org2));
}

void Exp_CO(const ExchangeContext& context, const QString& gnyearw, const QString& gccodpr)
{
    tell(exchange::ConclusionArchive(folderOf(context), archiverOf(context)).write({gnyearw, gccodpr}));
}

void In_PspCO(const ExchangeContext& context, QString& gcstrf, QString& sh_name)
{
    const QString file = chooseArchive(context, QStringLiteral("Рез. копия:"), QStringLiteral("7z"));
    if (file.isEmpty())
        return;
    finishImport(context, exchange::TransferImport(folderOf(context), archiverOf(context)).importPassport(file), gcstrf,
        sh_name);
}

void In_YCO(const ExchangeContext& context, QString& g_pass)
{
    // The earlier entry is wiped before the prompt so that it cannot stand in for a new one.
    g_pass.clear();
    shared::PassWord(g_pass);
    if (!shared::adminPasswordAccepted(kit::AdminPassword::of(kit::ProgramFolder(context.programFolder)), g_pass))
        return;
    if (!shared::SayYN(QStringLiteral("Провести прием паспортов организаций?")))
        return;
    const QString file = chooseArchive(context, QStringLiteral("Рез. копия:"), QStringLiteral("7z"));
    if (file.isEmpty())
        return;
    // Unlike the single-passport imports, this one sets no key or name and does not end the menu
    // wait.
    tell(exchange::TransferImport(folderOf(context), archiverOf(context)).importYear(file));
}

void In_Pold(const ExchangeContext& context, QString& gcstrf, QString& sh_name)
{
    const QString file = chooseArchive(context, QStringLiteral("Рез. копия:"), QStringLiteral("arj"));
    if (file.isEmpty())
        return;
    // The earlier import gets no archiver from here: it runs the ARJ program itself, while the
    // other commands use the kit's archiver.
    finishImport(context, exchange::EarlierImport(folderOf(context)).importArchive(file), gcstrf, sh_name);
}

void Tst_Info(const ExchangeContext& context)
{
    if (!askCheck())
        return;
    const QString file = chooseArchive(context, QStringLiteral("Файл:"), QStringLiteral("7z"));
    if (file.isEmpty())
        return;
    const exchange::ArchiveTest::Result result = exchange::ArchiveTest(folderOf(context), archiverOf(context)).test(file);
    // The sender is filled in before the codes are checked, so it has a message of its own ahead
    // of the outcome. It stays empty when the archive was refused.
    if (!result.sender.isEmpty())
        shared::sayOkLines(result.sender);
    tell(result.outcome);
    if (result.outcome.done())
        print(context, result.templates);
}

void checkYearCodes(const ExchangeContext& context, const QString& gnyearw, const std::function<void()>& showWholeYear)
{
    if (!askCheck())
        return;
    if (showWholeYear)
        showWholeYear();
    const kit::ProgramFolder folder = folderOf(context);
    exchange::CheckCounts counts;
    try {
        // checkYear returns plain counts instead of an Outcome, so a table error has to be turned
        // into a message here. Exceptions of other types pass through to the caller.
        counts = exchange::CodeCheck::checkYear(folder.dbf(), gnyearw);
    } catch (const dbf::Error& error) {
        shared::SayOk(QStringLiteral("Проверка информации НЕ проведена!"), QString(), error.text());
        return;
    }
    if (!counts.any()) {
        shared::SayOk(QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("ОШИБОК НЕТ"));
        return;
    }
    // Here the user may decline the prints; Tst_Info prints its lists without asking.
    if (shared::SayYN(QStringLiteral("Информация протестирована!"), QString(), QStringLiteral("Показать ОШИБКИ?")))
        print(context, counts.templates(folder.dbf()));
}

void Arch_DoT(const ExchangeContext& context)
{
    if (!shared::SayYN(QStringLiteral("Создать резервную копию базы данных ")))
        return;
    tell(exchange::BackupArchive(folderOf(context), archiverOf(context)).create(context.startCheckFailed));
}

void Arch_ReT(const ExchangeContext& context)
{
    if (!shared::SayYN(QStringLiteral("Восстановить базу данных из резервной копии"), QString(),
            QStringLiteral("Текущая информация при этом будет УТЕРЕНА!")))
        return;
    // A restore that was refused, failed or cancelled leaves the menu running. A finished one ends
    // the wait with 0, where the imports use 1.
    const Outcome outcome = exchange::BackupArchive(folderOf(context), archiverOf(context)).restore();
    tell(outcome);
    if (outcome.done() && context.endPRG)
        context.endPRG(0);
}

} // namespace territorial
