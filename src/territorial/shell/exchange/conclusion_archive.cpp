/*
 * Writes one passport's stored conclusion, the memo p_8 of its card, to a text file in tmp, packs
 * that file and removes it. The table is let go before packing starts. The same tmp file name
 * serves every passport, so it is cleared before use and again after packing, whether that
 * succeeded or not.
 */
#include "territorial/shell/exchange/conclusion_archive.h"

#include "dbf/table.h"
#include "shared/outcome.h"

#include <QDir>
#include <QFile>

namespace territorial::exchange {

using shared::Outcome;

ConclusionArchive::ConclusionArchive(kit::ProgramFolder folder, kit::Archiver archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

Outcome ConclusionArchive::write(const PassportKey& key) const
{
    const QString head = QStringLiteral("Файл заключения НЕ создан!");
    // Checked ahead of the real work, so a malformed key touches neither folders nor files.
    if (!key.wellFormed())
        return Outcome::failure({head, QString(), QStringLiteral("Неверный код паспорта: ") + key.text()});
    return Outcome::of(folder_, head, [&]() -> Outcome {
        const QString text = QDir(folder_.tmp()).filePath(QStringLiteral("ses98765.txt"));
        QDir().mkpath(folder_.tmp());
        // A text left from an earlier run would pass the existence test below and be packed as
        // this passport's conclusion.
        QFile::remove(text);
        {
            dbf::Table common = dbf::Table::open(folder_.path(u"dbf/common.dbf"));
            // The cards are walked from the start until one holds the key; running off the end
            // means there is no such passport.
            bool found = common.first();
            while (found && !key.holds(common))
                found = common.next();
            if (!found)
                return Outcome::failure({head, QString(), QStringLiteral("Не найден паспорт ") + key.text()});
            common.copyMemoToFile(u"p_8", text);
        }
        // If the copy produced no file, an empty one is made so that the archive still has its
        // entry.
        if (!QFile::exists(text)) {
            QFile empty(text);
            if (!empty.open(QIODevice::WriteOnly))
                return Outcome::failure({head, QString(), QStringLiteral("Не удалось записать ") + text});
        }
        const QString name = passportArchiveName(u"o", key);
        folder_.ensureFolder(u"archive");
        try {
            archiver_.pack(folder_.path(name), {QStringLiteral("tmp/ses98765.txt")}, kit::PackCheck::Test);
        } catch (...) {
            // The text is removed on failure as well, and the exception goes on to Outcome::of.
            QFile::remove(text);
            throw;
        }
        QFile::remove(text);
        return Outcome::success({QStringLiteral("Файл заключения ТУ Санвелара с именем:"), QString(),
            QDir::toNativeSeparators(name), QString(), QStringLiteral("успешно создан!")});
    });
}

} // namespace territorial::exchange
