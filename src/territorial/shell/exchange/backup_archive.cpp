#include "territorial/shell/exchange/backup_archive.h"

#include "kit/archive_error.h"
#include "dbf/table.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/file_swap.h"
#include "territorial/shell/exchange/guarded.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace territorial::exchange {

namespace {

const QString notPossible = QStringLiteral("Восстановление информации НЕВОЗМОЖНО! ");
const QString unchanged = QStringLiteral("Данные не изменены.");

QStringList tableExtensions() { return {QStringLiteral("dbf"), QStringLiteral("fpt")}; }

} // namespace

BackupArchive::BackupArchive(ExchangeFolder folder, SevenZip archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

Outcome BackupArchive::create() const
{
    return guarded(folder_, QStringLiteral("Резервная копия базы данных НЕ создана!"), [&] {
        QStringList files;
        for (const QString& file : ExchangeFolder::filesWithExtension(folder_.dbf(), tableExtensions()))
            files.append(folder_.relative(file));
        folder_.ensureArchive();
        archiver_.pack(QDir(folder_.root()).filePath(name()), files);
        return Outcome::success({QStringLiteral("Резервная копия базы данных успешно создана!")});
    });
}

Outcome BackupArchive::restore() const
{
    const QString archive = QDir(folder_.root()).filePath(name());
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal({notPossible, QString(), QStringLiteral("Отсутствует  резервная   копия.")});

    return guarded(folder_, notPossible, [&]() -> Outcome {
        const Outcome damaged
            = Outcome::refusal({notPossible, QString(), QStringLiteral("Резервная копия испорчена."), QString(), unchanged});
        const Outcome foreign = Outcome::refusal({notPossible, QString(),
            QStringLiteral("Резервная копия не содержит таблиц программы."), QString(), unchanged});

        QStringList names;
        try {
            archiver_.test(archive);
        } catch (const kit::ArchiveError&) {
            return damaged;
        }
        try {
            for (const SevenZip::Entry& entry : archiver_.list(archive)) {
                QString path = entry.path;
                path.replace(u'\\', u'/');
                const QStringList parts = path.split(u'/');
                if (parts.size() == 2 && tableExtensions().contains(QFileInfo(parts.at(1)).suffix(), Qt::CaseInsensitive))
                    names.append(parts.at(1));
            }
            folder_.clearTmp();
            archiver_.extract(archive, QStringLiteral("dbf"), names, folder_.tmp());
        } catch (const kit::ArchiveError&) {
            folder_.clearTmp();
            return foreign;
        }

        // The backup must hold the catalogue and every table it lists, each readable.
        const QString staged = folder_.tmp();
        try {
            if (!ExchangeFolder::existsIn(staged, QStringLiteral("f_tableD.dbf"))) {
                folder_.clearTmp();
                return foreign;
            }
            for (const CatalogueRow& row : readCatalogue(staged)) {
                if (!row.isTable())
                    continue;
                if (!ExchangeFolder::existsIn(staged, row.file_n + QStringLiteral(".dbf"))) {
                    folder_.clearTmp();
                    return foreign;
                }
            }
            for (const QString& file : ExchangeFolder::filesWithExtension(staged, {QStringLiteral("dbf")}))
                dbf::Table::open(file).close();
        } catch (const dbf::Error&) {
            folder_.clearTmp();
            return damaged;
        }

        const QString aside = QDir(staged).filePath(QStringLiteral(".aside"));
        QDir().mkpath(aside);
        QList<FileSwap::Move> moves;
        for (const QString& file : ExchangeFolder::filesWithExtension(staged, tableExtensions()))
            moves.append({file, ExchangeFolder::fileIn(folder_.dbf(), QFileInfo(file).fileName())});
        FileSwap::replace(moves, aside);
        for (const QString& index : ExchangeFolder::filesWithExtension(folder_.dbf(), {QStringLiteral("idx")}))
            QFile::remove(index);
        folder_.clearTmp();
        return Outcome::success({QStringLiteral("Восстановление информации УСПЕШНО проведено!"), QString(),
            QStringLiteral("Программа закончила работу.")});
    });
}

} // namespace territorial::exchange
