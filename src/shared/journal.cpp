#include "shared/journal.h"

#include "kit/file_faults.h"
#include "kit/folder_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace shared {

namespace {

using kit::FileFaults;

const QByteArray kMagic = QByteArrayLiteral("radpass-journal 1");
const QByteArray kDone = QByteArrayLiteral("done");

// Header of a FoxPro memo file; a dBASE table's header length is in the file.
constexpr qint64 kMemoHeader = 512;
// The bytes after a table's last row kept for the undo: the end mark and any slack.
constexpr qint64 kTailLimit = 64 * 1024;

QString pendingOf(const kit::ProgramFolder& folder)
{
    return Journal::fileOf(folder) + QStringLiteral(".new~");
}

QByteArray field(const QString& text)
{
    return text.toUtf8().toPercentEncoding("/._-~ ");
}

QString text(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Writes bytes at a position of an open file, through the fault layer.
bool writeAt(QFile& file, qint64 at, const QByteArray& bytes)
{
    return bytes.isEmpty() || (FileFaults::allow(FileFaults::Call::Write) && file.seek(at) && file.write(bytes) == bytes.size());
}

// Syncs each file and each folder that holds one, once.
bool syncAll(const QStringList& files)
{
    QSet<QString> folders;
    bool synced = true;
    for (const QString& file : files) {
        if (!QFileInfo::exists(file))
            continue;
        synced = FileFaults::sync(file) && synced;
        folders.insert(QFileInfo(file).absolutePath());
    }
    for (const QString& folder : folders)
        synced = FileFaults::sync(folder) && synced;
    return synced;
}

// The folders of set-aside files, and the one that holds them, once empty.
void dropFolders(const QSet<QString>& folders)
{
    for (const QString& folder : folders) {
        QDir().rmdir(folder);
        QDir().rmdir(QFileInfo(folder).absolutePath());
    }
}

} // namespace

Journal::Journal(kit::ProgramFolder folder, QString title)
    : folder_(std::move(folder))
    , title_(std::move(title))
{
}

QString Journal::fileOf(const kit::ProgramFolder& folder)
{
    return folder.root() + QStringLiteral("/journal");
}

bool Journal::foundIn(const kit::ProgramFolder& folder)
{
    return QFileInfo::exists(fileOf(folder));
}

void Journal::refuseWhileFound(const kit::ProgramFolder& folder)
{
    if (foundIn(folder))
        throw kit::FolderError(fileOf(folder), QStringLiteral("не завершена прерванная операция; перезапустите программу"));
}

QStringList Journal::standingLines(const kit::ProgramFolder& folder)
{
    return {QStringLiteral("Не завершена прерванная операция, ее журнал: %1").arg(fileOf(folder)),
        QStringLiteral("Устраните причину и запустите программу снова.")};
}

Journal::Cut Journal::cutOf(const QString& file)
{
    QFile f(file);
    if (!FileFaults::allow(FileFaults::Call::Open) || !f.open(QIODevice::ReadOnly))
        throw kit::FolderError(file, QStringLiteral("не удалось открыть файл: ") + f.errorString());
    Cut cut;
    cut.file = file;
    cut.length = f.size();
    const bool table = QFileInfo(file).suffix().compare(u"dbf", Qt::CaseInsensitive) == 0;
    qint64 headSize = kMemoHeader;
    cut.tailAt = cut.length;
    if (table) {
        const QByteArray fixed = f.read(32);
        if (fixed.size() == 32) {
            headSize = littleEndian(fixed, 8, 2);
            const qint64 rowsEnd = headSize + qint64(littleEndian(fixed, 4, 4)) * littleEndian(fixed, 10, 2);
            // A new row covers the end mark: it is kept with what may follow the rows.
            cut.tailAt = std::max<qint64>(0, std::min(rowsEnd, cut.length - 1));
            cut.tailAt = std::max(cut.tailAt, cut.length - kTailLimit);
        } else {
            headSize = fixed.size();
        }
    }
    f.seek(0);
    cut.head = f.read(std::min(headSize, cut.length));
    f.seek(cut.tailAt);
    cut.tail = f.read(cut.length - cut.tailAt);
    if (cut.head.size() != std::min(headSize, cut.length) || cut.tail.size() != cut.length - cut.tailAt)
        throw kit::FolderError(file, QStringLiteral("ошибка чтения: ") + f.errorString());
    return cut;
}

bool Journal::holds(const QString& file) const
{
    return std::ranges::any_of(cuts_, [&](const Cut& c) { return QFileInfo(c.file) == QFileInfo(file); });
}

QByteArray Journal::bytes(bool done) const
{
    const QDir root(folder_.root());
    QByteArray bytes = kMagic + '\n' + "title\t" + field(title_) + '\n';
    for (const Cut& c : cuts_) {
        bytes += "cut\t" + field(root.relativeFilePath(c.file)) + '\t' + QByteArray::number(c.length) + '\t' + c.head.toHex()
            + '\t' + QByteArray::number(c.tailAt) + '\t' + c.tail.toHex() + '\n';
    }
    for (const Move& m : moves_) {
        bytes += "move\t" + field(root.relativeFilePath(m.from)) + '\t' + field(root.relativeFilePath(m.to)) + '\t'
            + field(root.relativeFilePath(m.aside)) + '\t' + (m.existed ? '1' : '0') + '\n';
    }
    if (done)
        bytes += kDone + '\n';
    return bytes;
}

Journal::Put Journal::put(const QByteArray& bytes, QString& why) const
{
    // Whole or not at all: written beside, synced, then renamed over the last one.
    const QString pending = pendingOf(folder_);
    QFile file(pending);
    const bool written = FileFaults::allow(FileFaults::Call::Open) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && FileFaults::allow(FileFaults::Call::Write) && file.write(bytes) == bytes.size() && file.flush();
    why = file.errorString();
    file.close();
    if (!written || !FileFaults::sync(pending) || !FileFaults::rename(pending, fileOf(folder_))) {
        FileFaults::remove(pending);
        return Put::Failed;
    }
    return FileFaults::sync(folder_.root()) ? Put::Synced : Put::InPlace;
}

void Journal::write() const
{
    QString why;
    if (put(bytes(false), why) != Put::Synced)
        throw kit::FolderError(fileOf(folder_), QStringLiteral("не удалось записать журнал: ") + why);
}

void Journal::markDone(const QStringList& files) const
{
    QStringList all = files;
    for (const Cut& c : cuts_)
        all.append(c.file);
    for (const Move& m : moves_)
        all << m.to << m.aside;
    if (!syncAll(all))
        throw kit::FolderError(folder_.root(), QStringLiteral("не удалось записать изменения на диск"));
    // "done" goes in with the whole journal by one rename, never appended: the
    // journal in place says done or it does not, whatever fails, and the caller
    // undoes exactly when it does not.
    QString why;
    if (put(bytes(true), why) == Put::Failed)
        throw kit::FolderError(fileOf(folder_), QStringLiteral("не удалось записать журнал: ") + why);
}

void Journal::finish() const
{
    QSet<QString> asideFolders;
    for (const Move& m : moves_) {
        if (QFileInfo::exists(m.aside) && !FileFaults::remove(m.aside))
            return; // the start drops it
        asideFolders.insert(QFileInfo(m.aside).absolutePath());
    }
    dropFolders(asideFolders);
    if (FileFaults::remove(fileOf(folder_)))
        FileFaults::sync(folder_.root());
}

void Journal::undo() const
{
    QStringList failed;
    QString firstFile;
    const auto fail = [&](const QString& file, const QString& why) {
        if (firstFile.isEmpty())
            firstFile = file;
        failed.append(folder_.programName(file) + QStringLiteral(": ") + why);
    };
    QStringList touched;
    for (auto it = cuts_.crbegin(); it != cuts_.crend(); ++it) {
        QFile file(it->file);
        touched.append(it->file);
        if (!FileFaults::allow(FileFaults::Call::Open) || !file.open(QIODevice::ReadWrite)) {
            fail(it->file, QStringLiteral("не удалось открыть файл"));
            continue;
        }
        if (file.size() < it->length) {
            fail(it->file, QStringLiteral("файл короче, чем был до операции"));
            continue;
        }
        if (!FileFaults::allow(FileFaults::Call::Write) || !file.resize(it->length) || !writeAt(file, 0, it->head)
            || !writeAt(file, it->tailAt, it->tail) || !file.flush())
            fail(it->file, QStringLiteral("не удалось вернуть прежний размер"));
    }
    QSet<QString> keptIn;
    for (auto it = moves_.crbegin(); it != moves_.crend(); ++it) {
        touched << it->to << it->from;
        if (QFileInfo::exists(it->aside)) {
            // The new file goes out of the way only by a rename, so the live name is never empty twice;
            // back where it was written, whose folder its maker may have removed.
            QDir().mkpath(QFileInfo(it->from).absolutePath());
            if (QFileInfo::exists(it->to) && !FileFaults::rename(it->to, it->from)) {
                fail(it->to, QStringLiteral("не удалось убрать новый файл"));
                keptIn.insert(QFileInfo(it->aside).absolutePath());
            } else if (!FileFaults::rename(it->aside, it->to)) {
                fail(it->to, QStringLiteral("не удалось вернуть прежний файл"));
                keptIn.insert(QFileInfo(it->aside).absolutePath());
            }
        } else if (!it->existed && QFileInfo::exists(it->to)
            && !(QDir().mkpath(QFileInfo(it->from).absolutePath()) && FileFaults::rename(it->to, it->from))) {
            fail(it->to, QStringLiteral("не удалось убрать новый файл"));
        }
    }
    if (failed.isEmpty() && !syncAll(touched))
        fail(folder_.root(), QStringLiteral("не удалось записать изменения на диск"));
    if (!failed.isEmpty()) {
        QString message = QStringLiteral("не удалось отменить изменения (%1)").arg(failed.join(QStringLiteral("; ")));
        if (!keptIn.isEmpty()) {
            QStringList where(keptIn.begin(), keptIn.end());
            where.sort();
            message += QStringLiteral(", прежние файлы сохранены в %1").arg(where.join(QStringLiteral(", ")));
        }
        throw kit::FolderError(firstFile, message);
    }
    QSet<QString> asideFolders;
    for (const Move& m : moves_)
        asideFolders.insert(QFileInfo(m.aside).absolutePath());
    dropFolders(asideFolders);
    if (FileFaults::remove(fileOf(folder_)))
        FileFaults::sync(folder_.root());
}

Journal Journal::read(const kit::ProgramFolder& folder, bool& done)
{
    const QString name = fileOf(folder);
    QFile file(name);
    if (!FileFaults::allow(FileFaults::Call::Open) || !file.open(QIODevice::ReadOnly))
        throw kit::FolderError(name, QStringLiteral("не удалось открыть журнал: ") + file.errorString());
    QList<QByteArray> lines = file.readAll().split('\n');
    if (file.error() != QFileDevice::NoError)
        throw kit::FolderError(name, QStringLiteral("не удалось прочитать журнал: ") + file.errorString());
    // A line is whole only with its newline. A torn last line is a "done" cut
    // short by a power cut (everything else went in whole by a rename): the
    // operation never said done, and its undo is sound whatever the tables hold.
    const QByteArray torn = lines.takeLast();
    if (!torn.isEmpty() && !kDone.startsWith(torn))
        throw kit::FolderError(name, QStringLiteral("журнал испорчен"));
    if (lines.isEmpty() || lines.first() != kMagic)
        throw kit::FolderError(name, QStringLiteral("журнал испорчен"));
    const auto inRoot = [&](const QByteArray& relative) { return folder.root() + u'/' + text(relative); };
    Journal journal(folder, QString());
    done = false;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.first() == "title" && parts.size() == 2) {
            journal.title_ = text(parts.at(1));
        } else if (parts.first() == "cut" && parts.size() == 6) {
            journal.cuts_.append({inRoot(parts.at(1)), parts.at(2).toLongLong(), QByteArray::fromHex(parts.at(3)),
                parts.at(4).toLongLong(), QByteArray::fromHex(parts.at(5))});
        } else if (parts.first() == "move" && parts.size() == 5) {
            journal.moves_.append({inRoot(parts.at(1)), inRoot(parts.at(2)), inRoot(parts.at(3)), parts.at(4) == "1"});
        } else if (line == kDone) {
            done = true;
        } else if (!line.isEmpty()) {
            throw kit::FolderError(name, QStringLiteral("журнал испорчен"));
        }
    }
    return journal;
}

Journal::Settled Journal::settle(const kit::ProgramFolder& folder)
{
    // A journal that was never put in place was never acted on.
    if (QFileInfo::exists(pendingOf(folder)))
        FileFaults::remove(pendingOf(folder));
    if (!foundIn(folder))
        return {};
    QString title;
    try {
        bool done = false;
        const Journal journal = read(folder, done);
        title = journal.title_;
        if (done) {
            journal.finish();
            return {Settled::Kind::Completed,
                {QStringLiteral("Прерванная операция завершена:"), QStringLiteral("\"%1\"").arg(title),
                    QStringLiteral("все изменения внесены.")}};
        }
        journal.undo();
        return {Settled::Kind::Undone,
            {QStringLiteral("Прерванная операция отменена:"), QStringLiteral("\"%1\"").arg(title),
                QStringLiteral("данные остались прежними.")}};
    } catch (const kit::FileError& e) {
        QStringList lines{QStringLiteral("Прерванную операцию не удалось ни завершить, ни отменить:")};
        if (!title.isEmpty())
            lines.append(QStringLiteral("\"%1\"").arg(title));
        lines << folder.programName(e.file()) + QStringLiteral(": ") + e.message()
              << QStringLiteral("Журнал операции оставлен: %1").arg(fileOf(folder))
              << QStringLiteral("Устраните причину и запустите программу снова.");
        return {Settled::Kind::Failed, lines};
    }
}

} // namespace shared
