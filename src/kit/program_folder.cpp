#include "kit/program_folder.h"

#include "dbf/file_lookup.h"
#include "kit/file_faults.h"
#include "kit/folder_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

QString qt_error_string(int errorCode);

namespace kit {

namespace {

// The program path with "." and empty parts dropped; one leaving the folder throws.
QString inside(QStringView programPath, const QString& root)
{
    const QString p = ProgramFolder::normalised(programPath);
    const auto outside = [&] { return FolderError(p, QStringLiteral("путь вне папки программы %1").arg(root)); };
    if (p.startsWith(u'/') || (p.size() > 1 && p.at(1) == u':'))
        throw outside();
    QStringList parts;
    for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            throw outside();
        if (part != u".")
            parts.append(part);
    }
    return parts.join(u'/');
}

} // namespace

ProgramFolder::ProgramFolder(const QString& root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

ProgramFolder ProgramFolder::ofExecutable()
{
    return ProgramFolder(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::normalised(QStringView programPath)
{
    QString p = programPath.toString();
    p.replace(u'\\', u'/');
    return p;
}

QString ProgramFolder::path(QStringView programPath) const
{
    return dbf::findFileIn(root_, inside(programPath, root_));
}

QString ProgramFolder::programName(const QString& file) const
{
    const QString absolute = QDir::cleanPath(QDir(root_).absoluteFilePath(file));
    if (!absolute.startsWith(root_ + u'/'))
        return file;
    QString name = absolute.mid(root_.size() + 1);
    if (name.endsWith(QStringLiteral(".new")))
        name.chop(4);
    name.replace(u'/', u'\\');
    return name;
}

bool ProgramFolder::exists(QStringView programPath) const
{
    return QFileInfo::exists(path(programPath));
}

void ProgramFolder::ensureFolder(QStringView programPath) const
{
    const QString dir = path(programPath);
    if (!QDir().mkpath(dir))
        throw FolderError(dir, QStringLiteral("не удалось создать папку"));
}

void ProgramFolder::ensureFolders() const
{
    for (QStringView name : {u"dbf", u"tmp", u"archive", u"wrk"})
        ensureFolder(name);
}

bool ProgramFolder::emptyFolder(const QString& dir)
{
    bool ok = true;
    const QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (fi.isDir() && !fi.isSymLink())
            ok = FileFaults::removeFolder(fi.filePath()) && ok;
        else
            ok = FileFaults::remove(fi.filePath()) && ok;
    }
    return ok;
}

bool ProgramFolder::tryClearTmp() const noexcept
{
    try {
        const QString dir = tmp();
        return emptyFolder(dir) && QDir().mkpath(dir);
    } catch (...) {
        return false;
    }
}

void ProgramFolder::clearTmp() const
{
    if (!tryClearTmp())
        throw FolderError(tmp(), QStringLiteral("не удалось очистить папку"));
}

QStringList ProgramFolder::matching(QStringView programPattern) const
{
    const QString p = normalised(programPattern);
    const qsizetype slash = p.lastIndexOf(u'/');
    const QString dir = slash < 0 ? root_ : path(QStringView(p).left(slash));
    const QRegularExpression whole(QRegularExpression::wildcardToRegularExpression(p.mid(slash + 1)),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList files;
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!fi.isSymLink() && whole.match(fi.fileName()).hasMatch())
            files.append(fi.filePath());
    return files;
}

int ProgramFolder::removeMatching(QStringView programPattern) const
{
    const QStringList files = matching(programPattern);
    for (const QString& file : files)
        if (!QFile::remove(file))
            throw FolderError(file, QStringLiteral("не удалось удалить файл"));
    return int(files.size());
}

QString ProgramFolder::resolve(QStringView pathOrFile) const
{
    const QString p = normalised(pathOrFile);
    return QDir::isAbsolutePath(p) ? p : path(p);
}

void ProgramFolder::copyFile(QStringView from, QStringView to) const
{
    const QString source = resolve(from);
    const QString target = resolve(to);
    QFile in(source);
    if (!FileFaults::allow(FileFaults::Call::Open) || !in.open(QIODevice::ReadOnly))
        throw FolderError(source, QStringLiteral("не удалось открыть файл: %1").arg(in.errorString()));
    // Written beside the target and synced before the rename, so that the target is whole or absent.
    const QString copy = target + QStringLiteral(".copy~");
    QFile out(copy);
    const auto failed = [&](const QString& file, const QString& message) {
        out.close();
        FileFaults::remove(copy);
        return FolderError(file, message);
    };
    // Unbuffered, so that a failed write is seen at the write that failed and with its cause.
    if (!FileFaults::allow(FileFaults::Call::Open) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw failed(target, QStringLiteral("не удалось создать файл: ") + out.errorString());
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            throw failed(source, QStringLiteral("ошибка чтения: ") + in.errorString());
        if (n == 0)
            break;
        if (const int refused = FileFaults::writeFault())
            throw failed(target, QStringLiteral("ошибка записи: ") + qt_error_string(refused));
        // A short write sets no error; the next one meets the cause (a full disk) and says it.
        for (qint64 done = 0; done < n;) {
            const qint64 written = out.write(buffer + done, n - done);
            if (written <= 0)
                throw failed(target, QStringLiteral("ошибка записи: ") + out.errorString());
            done += written;
        }
    }
    if (!FileFaults::sync(copy))
        throw failed(target, QStringLiteral("ошибка записи: ") + qt_error_string(errno));
    out.close();
    if (!FileFaults::rename(copy, target))
        throw failed(target, QStringLiteral("не удалось заменить файл"));
}

} // namespace kit
