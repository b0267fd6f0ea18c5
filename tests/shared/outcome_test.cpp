#include "shared/outcome.h"

#include "shared/file_swap.h"

#include "dbf/error.h"
#include "kit/archive_error.h"
#include "kit/folder_error.h"
#include "temp_program_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

QString qt_error_string(int errorCode);

using testing_support::TempProgramFolder;

namespace {

// A failed import or backup names the office's own file, never the working
// copy it broke on, and says first when the disk is full.
TEST(Outcome, AFailureNamesTheOfficesFileAndAFullDisk)
{
    const TempProgramFolder dir;
    const QString full = qt_error_string(ENOSPC);
    struct Case {
        const char* what;
        std::function<void()> fails;
        QStringList lines;
    } cases[] = {
        {"a staged table on a full disk",
         [&] { throw dbf::Error(dir.file(QStringLiteral("tmp/stage/pers_1.dbf")), QStringLiteral("Ошибка записи файла: ") + full); },
         {QStringLiteral("head"), QString(), QStringLiteral("Недостаточно места на диске"),
          QStringLiteral("dbf\\pers_1.dbf: Ошибка записи файла: ") + full, QString(), QStringLiteral("Данные не изменены.")}},
        {"the unpacking's own check of the free space",
         [&] { throw kit::ArchiveError(dir.file(QStringLiteral("archive/Arch_Co.7z")), QStringLiteral("Недостаточно места на диске: файлы архива занимают 1024 МБ, свободно 80 МБ")); },
         {QStringLiteral("head"), QString(), QStringLiteral("Недостаточно места на диске"),
          QStringLiteral("archive\\Arch_Co.7z: Недостаточно места на диске: файлы архива занимают 1024 МБ, свободно 80 МБ"), QString(),
          QStringLiteral("Данные не изменены.")}},
        {"a full disk whose undo failed too",
         [&] {
             throw kit::FolderError(dir.file(QStringLiteral("dbf/common.dbf")),
                 QStringLiteral("не удалось заменить, и %1: они сохранены в tmp\\aside; ").arg(shared::FileSwap::kNotPutBack) + full);
         },
         {QStringLiteral("head"), QString(), QStringLiteral("Недостаточно места на диске"),
          QStringLiteral("dbf\\common.dbf: не удалось заменить, и прежние файлы не вернулись на место: они сохранены в tmp\\aside; ") + full}},
        {"a live table set aside",
         [&] { throw kit::FolderError(dir.file(QStringLiteral("tmp/stage/old/common.dbf")), QStringLiteral("не удалось")); },
         {QStringLiteral("head"), QString(), QStringLiteral("dbf\\common.dbf: не удалось")}},
        {"the new archive beside the backup",
         [&] {
             const QString archive = dir.file(QStringLiteral("archive/Arch_Co.7z"));
             throw kit::ArchiveError(archive, QStringLiteral("ошибка архиватора 7za (код 2): ") + archive + QStringLiteral(".new"));
         },
         {QStringLiteral("head"), QString(), QStringLiteral("archive\\Arch_Co.7z: ошибка архиватора 7za (код 2): archive\\Arch_Co.7z")}},
        {"a file elsewhere", [] { throw kit::FolderError(QStringLiteral("/media/x.7z"), QStringLiteral("нет")); },
         {QStringLiteral("head"), QString(), QStringLiteral("/media/x.7z: нет")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const shared::Outcome outcome = shared::Outcome::of(dir.folder(), QStringLiteral("head"), [&]() -> shared::Outcome {
            c.fails();
            return shared::Outcome::success({});
        });
        EXPECT_EQ(outcome.kind, shared::Outcome::Kind::Failed);
        EXPECT_EQ(outcome.lines, c.lines);
    }
}

} // namespace
