#include "shared/outcome.h"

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

QStringList Outcome::failedLines(const kit::ProgramFolder& folder, const QString& head, const kit::Failure& failed)
{
    QString text = failed.text;
    if (!failed.file.isEmpty()) {
        const QString name = officeName(folder, failed.file);
        text.replace(failed.file + QStringLiteral(".new"), name);
        text.replace(failed.file, name);
    }
    QStringList lines{head, QString()};
    if (failed.diskFull())
        lines.append(kit::kDiskFull);
    lines.append(text);
    return lines;
}

} // namespace shared
