#include "shared/outcome.h"

#include "shared/file_swap.h"

namespace shared {

QString Outcome::officeName(const kit::ProgramFolder& folder, const QString& file)
{
    QString name = folder.programName(file);
    const QString stage = QStringLiteral("tmp\\stage\\");
    if (name.startsWith(stage, Qt::CaseInsensitive)) {
        name = QStringLiteral("dbf\\") + name.mid(stage.size());
        name.remove(QStringLiteral("old\\"));
    }
    return name;
}

QString Outcome::failedText(const kit::ProgramFolder& folder, const kit::Failure& failed)
{
    QString text = failed.text;
    if (!failed.file.isEmpty()) {
        const QString name = officeName(folder, failed.file);
        text.replace(failed.file + QStringLiteral(".new"), name);
        text.replace(failed.file, name);
    }
    return text;
}

QStringList Outcome::failedLines(const kit::ProgramFolder& folder, const QString& head, const kit::Failure& failed)
{
    const QString text = failedText(folder, failed);
    QStringList lines{head, QString()};
    if (failed.diskFull())
        lines.append(kit::kDiskFull);
    lines.append(text);
    // A full disk stops an operation before its tables are replaced, or its
    // replacement is undone; only an undo that failed says otherwise.
    if (failed.diskFull() && !text.contains(FileSwap::kNotPutBack))
        lines << QString() << QStringLiteral("Данные не изменены.");
    return lines;
}

} // namespace shared
