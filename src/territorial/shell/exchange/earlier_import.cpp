#include "territorial/shell/exchange/earlier_import.h"

#include "kit/archive_error.h"
#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/passport_tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace territorial::exchange {

using shared::Outcome;

namespace {

const QString notDone = QStringLiteral("Прием информации  НЕ ПРОВЕДЕН!");

Outcome damagedFile()
{
    return Outcome::refusal(
        {QStringLiteral("Прием   информации  НЕВОЗМОЖЕН!"), QString(), QStringLiteral("Файл содержит ошибки(испорчена).")});
}

Outcome foreignFile()
{
    return Outcome::refusal({QStringLiteral("Прием информации провести   Н Е Л Ь З Я! "), QString(),
        QStringLiteral("Выбран     С Т О Р О Н Н И Й    файл!")});
}

bool listed(const QStringList& lines, QStringView entry)
{
    const QString dos = QStringLiteral("TMP\\") + entry.toString();
    const QString unix = QStringLiteral("TMP/") + entry.toString();
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.contains(dos) || line.contains(unix);
    });
}

} // namespace

EarlierImport::EarlierImport(kit::ProgramFolder folder, QString arj)
    : folder_(std::move(folder))
    , arj_(arj.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("arj")) : std::move(arj))
{
}

bool EarlierImport::run(const QStringList& arguments, QByteArray* listing) const
{
    if (arj_.isEmpty())
        throw kit::ArchiveError(QStringLiteral("arj"), QStringLiteral("архиватор ARJ не найден"));
    QProcess process;
    process.setWorkingDirectory(folder_.root());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(arj_, arguments);
    if (!process.waitForStarted(-1))
        throw kit::ArchiveError(arj_, QStringLiteral("не удалось запустить архиватор"));
    process.waitForFinished(-1);
    if (listing)
        *listing = process.readAll();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TransferImport::Result EarlierImport::importArchive(const QString& archiveFile) const
{
    TransferImport::Result result;
    result.outcome = Outcome::of(folder_, notDone, [&]() -> Outcome {
        folder_.clearTmp();
        auto refuse = [&](Outcome outcome) {
            folder_.clearTmp();
            return outcome;
        };

        QByteArray test;
        const bool tested = run({QStringLiteral("t"), QStringLiteral("-y"), archiveFile}, &test);
        const QStringList lines = QString::fromLocal8Bit(test).split(u'\n');
        const bool counted = std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"file(s)"); });
        const bool errors = std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"error!"); });
        if (!tested || !counted || errors)
            return refuse(damagedFile());
        if (!listed(lines, u"COMMON.DBF") || !listed(lines, u"COMMON.FPT"))
            return refuse(foreignFile());

        // The tables to take: those of the catalogue, each lying once under TMP.
        const QList<shared::CatalogueRow> catalogue = readCatalogue(folder_.dbf());
        QHash<QString, int> wanted; // lower-case file name -> entries found
        for (const shared::CatalogueRow& row : catalogue) {
            if (row.isTable() && !row.named(u"all_org2")) {
                wanted.insert(row.file_n.toLower() + QStringLiteral(".dbf"), 0);
                wanted.insert(row.file_n.toLower() + QStringLiteral(".fpt"), 0);
            }
        }
        QByteArray contents;
        if (!run({QStringLiteral("v"), QStringLiteral("-y"), archiveFile}, &contents))
            return refuse(damagedFile());
        static const QRegularExpression entryLine(QStringLiteral("^\\d{3,}\\) (.+)$"));
        for (const QString& line : QString::fromLocal8Bit(contents).split(u'\n')) {
            const QRegularExpressionMatch match = entryLine.match(line.trimmed());
            if (!match.hasMatch())
                continue;
            QString path = match.captured(1).trimmed();
            path.replace(u'\\', u'/');
            const QString name = path.section(u'/', -1).toLower();
            if (!wanted.contains(name))
                continue;
            if (path.compare(QStringLiteral("TMP/") + name, Qt::CaseInsensitive) != 0 || ++wanted[name] > 1)
                return refuse(foreignFile());
        }

        // Entries are taken without their folders into a folder of their own, and
        // only the catalogue's files move on into tmp.
        const QString unpacked = QDir(folder_.tmp()).filePath(QStringLiteral("arj"));
        QDir().mkpath(unpacked);
        if (!run({QStringLiteral("e"), QStringLiteral("-y"), archiveFile, unpacked + u'/'}, nullptr))
            return refuse(damagedFile());
        const QFileInfoList files = QDir(unpacked).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& file : files) {
            const QString name = file.fileName().toLower();
            if (file.isSymLink() || wanted.value(name) != 1)
                continue;
            if (!QFile::rename(file.filePath(), QDir(folder_.tmp()).filePath(name)))
                throw kit::ArchiveError(file.fileName(), QStringLiteral("не удалось прочитать"));
        }
        QDir(unpacked).removeRecursively();

        if (const std::optional<Outcome> refused = TransferImport::takeCard(folder_, catalogue, foreignFile(), result))
            return refuse(*refused);
        folder_.clearTmp();
        return Outcome::success({QStringLiteral("Файл  УСПЕШНО  принят, информация введена!"), QString(),
            QStringLiteral("Организация: ") + result.shortName});
    });
    return result;
}

} // namespace territorial::exchange
