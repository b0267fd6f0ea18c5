#include "organisation/archive_commands.h"

#include "organisation/backup_12.h"
#include "organisation/catalogue.h"
#include "organisation/state.h"
#include "organisation/transfer_archive.h"

#include "shared/message_boxes.h"

#include "kit/prompts.h"

#include "dbf/table.h"

#include <QDir>
#include <QFileInfo>

namespace organisation {

namespace {

using shared::Outcome;

void tell(const Outcome& outcome)
{
    if (outcome.kind != Outcome::Kind::Cancelled && !outcome.lines.isEmpty())
        shared::sayOkLines(outcome.lines);
}

// The program's names are shown as the user knows them ("archive\F106_m13.7z").
QString shown(const QString& programPath)
{
    return QString(programPath).replace(u'/', u'\\');
}

} // namespace

void Exp_File(const kit::ProgramFolder& folder, const QString& gnyearw, const QString& gccodpr)
{
    const QString head = QStringLiteral("Файл передачи информации НЕ создан!");
    const TransferArchive archive(folder, kit::Archiver(folder));
    Outcome outcome = Outcome::of(folder, head, [&] {
        archive.extract(gnyearw, gccodpr);
        return Outcome::success({});
    });
    if (!outcome.done()) {
        tell(outcome);
        return;
    }
    const QString offered = TransferArchive::offeredName(gnyearw, gccodpr);
    shared::SayOk(QStringLiteral("Предлагаем создать файл с именем: ") + shown(offered));
    folder.ensureFolder(u"archive");
    QString file = kit::Prompts::current().saveFileName(QStringLiteral("Файл:"), folder.path(offered), QStringLiteral("*.7z"));
    if (file.isEmpty())
        return; // the extracts stay in tmp until its next use
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".7z");
    file = QFileInfo(file).absoluteFilePath();
    tell(Outcome::of(folder, head, [&] {
        archive.write(file);
        return Outcome::success({QStringLiteral("Файл передачи информации с полным именем:"), QStringLiteral(" "),
            QDir::toNativeSeparators(file), QStringLiteral(" "), QStringLiteral("успешно создан!")});
    }));
}

void transferFromRegister(const kit::ProgramFolder& folder, const State& state, dbf::Table& common)
{
    if (!shared::SayYN(QStringLiteral("Перед  созданием  файла  передачи для  РБД"),
            QStringLiteral("ОБЯЗАТЕЛЬНО проведите проверку информации!"), QString(), QStringLiteral("Создать файл передачи?")))
        return;
    common.close();
    const auto reopen = [&] { common = catalogueOf(folder.dbf()).openTable(u"common"); };
    try {
        Exp_File(folder, state.gnyearw, state.gccodpr);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
}

void za7_Do(const kit::ProgramFolder& folder)
{
    if (!shared::SayYN(QStringLiteral("Создать резервную копию базы данных ")))
        return;
    tell(Backup12(folder, kit::Archiver(folder)).create());
}

void za7_Re(const kit::ProgramFolder& folder, const std::function<void(int)>& endPRG)
{
    if (!shared::SayYN(QStringLiteral("Восстановить базу данных из резервной копии"), QStringLiteral(" "),
            QStringLiteral("Текущая информация при этом будет УТЕРЕНА!")))
        return;
    const Outcome outcome = Backup12(folder, kit::Archiver(folder)).restore();
    tell(outcome);
    if (outcome.done() && endPRG)
        endPRG(0);
}

} // namespace organisation
