#include "kit/program_folder.h"

#include "dbf/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace kit {

namespace {

// The entry of `dir` named `name` whatever its case; the exact name wins.
QString entryIn(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(dir + u'/' + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return name;
}

QStringList partsOf(QStringView programPath, const QString& root)
{
    const QString p = ProgramFolder::normalised(programPath);
    if (p.startsWith(u'/') || (p.size() > 1 && p.at(1) == u':'))
        throw dbf::Error(p, QStringLiteral("путь вне папки программы %1").arg(root));
    QStringList parts;
    for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            throw dbf::Error(p, QStringLiteral("путь вне папки программы %1").arg(root));
        if (part != u".")
            parts.append(part);
    }
    return parts;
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
    QString current = root_;
    for (const QString& part : partsOf(programPath, root_))
        current += u'/' + entryIn(current, part);
    return current;
}

bool ProgramFolder::exists(QStringView programPath) const
{
    return QFileInfo::exists(path(programPath));
}

void ProgramFolder::ensureFolders() const
{
    for (QStringView name : {u"dbf", u"tmp", u"archive", u"wrk"}) {
        const QString dir = path(name);
        if (!QDir().mkpath(dir))
            throw dbf::Error(dir, QStringLiteral("не удалось создать папку"));
    }
}

bool ProgramFolder::emptyFolder(const QString& dir)
{
    bool ok = true;
    const QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (fi.isDir() && !fi.isSymLink())
            ok = QDir(fi.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(fi.filePath()) && ok;
    }
    return ok;
}

void ProgramFolder::clearTmp() const
{
    const QString dir = tmp();
    if (!emptyFolder(dir))
        throw dbf::Error(dir, QStringLiteral("не удалось очистить папку"));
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
        if (whole.match(fi.fileName()).hasMatch())
            files.append(fi.filePath());
    return files;
}

int ProgramFolder::removeMatching(QStringView programPattern) const
{
    const QStringList files = matching(programPattern);
    for (const QString& file : files)
        if (!QFile::remove(file))
            throw dbf::Error(file, QStringLiteral("не удалось удалить файл"));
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
    if (!in.open(QIODevice::ReadOnly))
        throw dbf::Error(source, QStringLiteral("не удалось открыть файл: %1").arg(in.errorString()));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw dbf::Error(target, QStringLiteral("не удалось создать файл: %1").arg(out.errorString()));
    char buffer[65536];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            throw dbf::Error(source, QStringLiteral("ошибка чтения: %1").arg(in.errorString()));
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            throw dbf::Error(target, QStringLiteral("ошибка записи: %1").arg(out.errorString()));
    }
    if (!out.commit())
        throw dbf::Error(target, QStringLiteral("ошибка записи: %1").arg(out.errorString()));
}

} // namespace kit
