#include "territorial/shell/exchange/conclusion_archive.h"

#include "dbf/table.h"
#include "territorial/shell/exchange/guarded.h"

#include <QDir>
#include <QFile>

namespace territorial::exchange {

ConclusionArchive::ConclusionArchive(ExchangeFolder folder, SevenZip archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

Outcome ConclusionArchive::write(const PassportKey& key) const
{
    const QString head = QStringLiteral("Файл заключения НЕ создан!");
    if (!key.wellFormed())
        return Outcome::failure({head, QString(), QStringLiteral("Неверный код паспорта: ") + key.text()});
    return guarded(folder_, head, [&]() -> Outcome {
        const QString text = QDir(folder_.tmp()).filePath(QStringLiteral("ses98765.txt"));
        QDir().mkpath(folder_.tmp());
        QFile::remove(text);
        {
            dbf::Table common = dbf::Table::open(ExchangeFolder::fileIn(folder_.dbf(), QStringLiteral("common.dbf")));
            bool found = common.first();
            while (found && !key.holds(common))
                found = common.next();
            if (!found)
                return Outcome::failure({head, QString(), QStringLiteral("Не найден паспорт ") + key.text()});
            common.copyMemoToFile(u"p_8", text);
        }
        if (!QFile::exists(text)) {
            QFile empty(text);
            if (!empty.open(QIODevice::WriteOnly))
                return Outcome::failure({head, QString(), QStringLiteral("Не удалось записать ") + text});
        }
        const QString name = passportArchiveName(u"o", key);
        folder_.ensureArchive();
        try {
            archiver_.pack(QDir(folder_.root()).filePath(name), {folder_.relative(text)});
        } catch (...) {
            QFile::remove(text);
            throw;
        }
        QFile::remove(text);
        return Outcome::success({QStringLiteral("Файл заключения ТУ Санвелара с именем:"), QString(),
            QDir::toNativeSeparators(name), QString(), QStringLiteral("успешно создан!")});
    });
}

} // namespace territorial::exchange
