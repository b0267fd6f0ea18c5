#include "kit/archiver.h"

#include "kit/archive_error.h"
#include "kit/archive_stopped.h"
#include "kit/file_faults.h"
#include "kit/prompts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace kit {

ArchiveTool::~ArchiveTool() = default;

namespace {

QString absolute(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}

// What 7za said about the failure: its error lines, else the end of its output.
QString complaint(const QString& out, const QString& err)
{
    QStringList lines;
    for (const QString& text : {err, out}) {
        // "System ERROR:" gives its reason on the next line ("errno=28 : No space left on device").
        bool reasonNext = false;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QString l = line.trimmed();
            if (l.isEmpty())
                continue;
            if (reasonNext || l.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive) || l.startsWith(QStringLiteral("WARNING"))
                || l.startsWith(QStringLiteral("Open ")) || l.startsWith(QStringLiteral("Can")))
                lines.append(l);
            reasonNext = l.endsWith(u':') && l.contains(QStringLiteral("ERROR"), Qt::CaseInsensitive);
        }
    }
    if (lines.isEmpty())
        lines = (err + out).trimmed().split(u'\n').mid(0, 5);
    lines.removeDuplicates();
    return lines.join(u'\n');
}

// Puts the complete new archive in the place of the old one.
void replace(const QString& archive, const QString& fresh)
{
    if (!FileFaults::rename(fresh, absolute(archive))) {
        FileFaults::remove(fresh);
        throw ArchiveError(archive, QStringLiteral("не удалось записать архив"));
    }
}

} // namespace

Archiver::Archiver(const ProgramFolder& folder) : Archiver(folder, locate(folder)) {}

Archiver::Archiver(const ProgramFolder& folder, QString program)
    : folder_(folder), program_(std::move(program))
{
}

QString Archiver::locate(const ProgramFolder& folder)
{
    const QString own = folder.path(u"7za");
    const QFileInfo fi(own);
    if (fi.isFile() && fi.isExecutable())
        return fi.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("7za"));
}

QString Archiver::run(const QString& archive, const QStringList& arguments, const QString& workingFolder) const
{
    if (program_.isEmpty())
        throw ArchiveError(archive, QStringLiteral("архиватор 7za не найден ни в папке программы, ни в PATH"));
    QProcess process;
    process.setProgram(program_);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1))
        throw ArchiveError(archive, QStringLiteral("не удалось запустить %1: %2").arg(program_, process.errorString()));
    // The window stays alive meanwhile, and the wait can be cancelled or run out.
    const std::unique_ptr<Prompts::Progress> progress = Prompts::current().progress(
        QStringLiteral("Архиватор 7za"), {QStringLiteral("Работает архиватор 7za:"), folder_.programName(archive),
                                             QStringLiteral("Пожалуйста,  подождите!")});
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(50)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool cancelled = progress->cancelled();
        if (cancelled || clock.elapsed() > timeLimit_.count()) {
            process.kill();
            process.waitForFinished(-1);
            if (cancelled)
                throw ArchiveStopped(archive, QStringLiteral("работа архиватора 7za отменена"), true);
            throw ArchiveStopped(archive,
                QStringLiteral("архиватор 7za не закончил работу за %1 с и остановлен").arg(qMax<qint64>(1, timeLimit_.count() / 1000)),
                false);
        }
    }
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit)
        throw ArchiveError(archive, QStringLiteral("архиватор 7za прерван"));
    if (process.exitCode() != 0)
        throw ArchiveError(archive, QStringLiteral("ошибка архиватора 7za (код %1): %2")
                                        .arg(process.exitCode())
                                        .arg(complaint(out, err)));
    return out;
}

void Archiver::pack(const QString& archive, const QStringList& programPaths, PackCheck check) const
{
    QStringList entries;
    const QDir root(folder_.root());
    for (const QString& p : programPaths) {
        if (p.contains(u'*') || p.contains(u'?')) {
            for (const QString& file : folder_.matching(p))
                entries.append(root.relativeFilePath(file));
            continue;
        }
        const QString file = folder_.path(p);
        if (!QFileInfo(file).isFile())
            throw ArchiveError(archive, QStringLiteral("нет файла %1").arg(file));
        entries.append(root.relativeFilePath(file));
    }
    pack(archive, folder_.root(), entries, check);
}

void Archiver::pack(const QString& archive, const QString& workingFolder, const QStringList& entries,
                    PackCheck check) const
{
    if (entries.isEmpty())
        throw ArchiveError(archive, QStringLiteral("нет файлов для архивации"));
    // 7za "a" adds to an archive that exists: build a fresh one beside it.
    const QString fresh = absolute(archive) + QStringLiteral(".new");
    QFile::remove(fresh);
    QStringList args{QStringLiteral("a"), QStringLiteral("-t7z"), QStringLiteral("-y"), QStringLiteral("--"), fresh};
    args += entries;
    try {
        run(archive, args, workingFolder);
        if (check == PackCheck::Test)
            test(fresh);
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    replace(archive, fresh);
}

void Archiver::extract(const QString& archive, const QString& into, const QStringList& entries) const
{
    run(archive,
        QStringList{QStringLiteral("x"), QStringLiteral("-t7z"), QStringLiteral("-y"), QStringLiteral("-o") + absolute(into),
            QStringLiteral("--"), absolute(archive)}
            + entries,
        folder_.root());
}

ArchiveListing Archiver::list(const QString& archive) const
{
    return parseListing(run(archive, {QStringLiteral("l"), QStringLiteral("-t7z"), QStringLiteral("-slt"), QStringLiteral("--"), absolute(archive)}, folder_.root()));
}

void Archiver::test(const QString& archive) const
{
    run(archive, {QStringLiteral("t"), QStringLiteral("-t7z"), QStringLiteral("--"), absolute(archive)}, folder_.root());
}

ArchiveListing Archiver::parseListing(const QString& output)
{
    ArchiveListing entries;
    // The archive's own description comes first, the entries after the dashes.
    const qsizetype start = output.indexOf(QStringLiteral("\n----------"));
    if (start < 0)
        return entries;
    ArchiveEntry* current = nullptr;
    const QStringList lines = output.mid(start + 11).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        const QString key = eq < 0 ? line.trimmed() : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 3);
        if (key == u"Path") {
            entries.append({value});
            current = &entries.back();
        } else if (!current) {
            continue;
        } else if (key == u"Attributes") {
            current->attributes = value;
            if (value.startsWith(u'D') || value.contains(QStringLiteral(" d")))
                current->folder = true;
        } else if (key == u"Folder") {
            current->folder = current->folder || value == u"+";
        } else if (key == u"Size") {
            current->size = value.toLongLong();
        }
    }
    return entries;
}

} // namespace kit
