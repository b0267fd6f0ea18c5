/*
 * Unpacks a transfer archive into tmp, works out which program sent it and runs the code checks
 * over the unpacked tables. Each step reads what the one before left in tmp, so the folder is
 * cleared only once a refusal or the findings are settled. The result is filled along the way, so
 * a later failure does not take back the sender lines.
 */
#include "territorial/shell/exchange/archive_test.h"

#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/passport_tables.h"
#include "territorial/shell/exchange/transfer_contents.h"

#include <algorithm>

namespace territorial::exchange {

using shared::Outcome;

ArchiveTest::ArchiveTest(kit::ProgramFolder folder, kit::Archiver archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

ArchiveTest::Result ArchiveTest::test(const QString& archiveFile) const
{
    Result result;
    const QString notPossible = QStringLiteral("Тест информации  НЕВОЗМОЖЕН!");
    result.outcome = Outcome::of(folder_, notPossible, [&]() -> Outcome {
        // Refusals go through here so that tables of a rejected archive do not stay behind in tmp.
        auto refuse = [&](QString line) {
            folder_.clearTmp();
            return Outcome::refusal({notPossible, QString(), std::move(line)});
        };
        switch (TransferContents::unpack(folder_, archiver_, archiveFile, readCatalogue(folder_.dbf()))) {
        case TransferContents::Unpacked::Damaged:
            return refuse(QStringLiteral("Файл содержит ошибки(испорчена)."));
        case TransferContents::Unpacked::Foreign:
            return refuse(QStringLiteral("Выбран   СТОРОННИЙ     файл."));
        case TransferContents::Unpacked::Taken:
            break;
        }
        const std::optional<Identity> identity = TransferContents::identity(folder_);
        if (!identity)
            return refuse(QStringLiteral("Выбран   СТОРОННИЙ     файл."));
        const QStringList known{
            QStringLiteral("ZOL-O"), QStringLiteral("QX-12"), QStringLiteral("ZOL-C"), QStringLiteral("ZOL-D")};
        // The sender is matched by the beginning of its name, case included: "ZOL-C 2" is
        // accepted, "zol-c" is not.
        if (std::none_of(known.begin(), known.end(), [&](const QString& code) { return identity->prg_n.startsWith(code); })) {
            folder_.clearTmp();
            return Outcome::refusal(
                {notPossible + u' ', QString(), QStringLiteral("Не определен тип программы!")});
        }
        // Tested before the sender is stored, so an archive without a card is refused without
        // naming its sender.
        if (!PassportTables::firstCard(folder_))
            return refuse(QStringLiteral("Выбран   СТОРОННИЙ     файл."));
        result.sender
            = QStringList{QStringLiteral("Данные переданы программой  ") + identity->prg_n + QStringLiteral(" версия ") + identity->ver};

        // Reads the tables in tmp and writes the error lists to dbf, so it must come before the
        // clearing.
        const CodeCheck::ArchiveFindings findings = CodeCheck::checkArchive(folder_.tmp(), folder_.dbf());
        folder_.clearTmp();
        result.counts = findings.counts;
        result.templates = findings.counts.templates(folder_.dbf());
        // Wrong codes still make a success: the outcome says that the test was carried out, and
        // callers print the lists on that basis.
        return Outcome::success({QStringLiteral("Информация протестирована!"), QString(),
            findings.counts.any() ? QStringLiteral("ЕСТЬ ОШИБКИ") : QStringLiteral("ОШИБОК НЕТ"), QString(),
            QStringLiteral("Организация:  ") + findings.organisation});
    });
    return result;
}

} // namespace territorial::exchange
