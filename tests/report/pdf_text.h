#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// The text of a PDF file as pdftotext reads it (pages separated by form feeds); a null
// string when pdftotext is not installed, an empty one when it fails.
inline QString pdfText(const QString& file, bool layout = false)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    QProcess run;
    run.start(tool, args);
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("");
    return QString::fromUtf8(run.readAllStandardOutput());
}
