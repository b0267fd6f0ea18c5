#include "mkdata/template_set.h"

#include "dbf/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace mkdata {

namespace {

struct Variant {
    QString name;
    QSet<QString> flags;
};

struct Branch {
    bool parentShown;
    bool condition;
    bool inElse = false;
    bool shown() const { return parentShown && (inElse ? !condition : condition); }
};

} // namespace

QList<SetTemplate> readTemplateSet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw dbf::Error(path, QStringLiteral("cannot be read"));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the file's last line break ends a line, it starts none

    int lineNo = 0;
    const auto fail = [&](const QString& what) {
        throw dbf::Error(path, QStringLiteral("line %1: %2").arg(lineNo).arg(what));
    };
    QList<Variant> variants;
    qsizetype body = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lineNo = int(i) + 1;
        const QString t = lines[i].trimmed();
        if (t.isEmpty() || t.startsWith(u'#'))
            continue;
        if (t == u"--") {
            body = i + 1;
            break;
        }
        QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")));
        if (parts.size() < 2 || parts[0] != u"variant")
            fail(QStringLiteral("a variant is: variant name [flag...]"));
        parts.removeFirst();
        Variant v;
        v.name = parts.takeFirst();
        v.flags = QSet<QString>(parts.begin(), parts.end());
        variants.append(v);
    }
    if (body < 0 || variants.isEmpty())
        fail(QStringLiteral("no variants before the line --"));

    static const QRegularExpression directive(QStringLiteral("^\\[\\[(if (!?)(\\w+)|else|end)\\]\\]$"));
    QList<SetTemplate> out;
    for (const Variant& v : variants) {
        QList<Branch> open;
        QString text;
        for (qsizetype i = body; i < lines.size(); ++i) {
            lineNo = int(i) + 1;
            QString line = lines[i];
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QRegularExpressionMatch m = directive.match(line.trimmed());
            const bool shown = open.isEmpty() || open.last().shown();
            if (!m.hasMatch()) {
                if (line.trimmed().startsWith(QStringLiteral("[[")))
                    fail(QStringLiteral("unknown directive %1").arg(line.trimmed()));
                if (shown)
                    text += QString(line).replace(QStringLiteral("[[template]]"), v.name) + u'\n';
                continue;
            }
            if (m.captured(1) == u"else") {
                if (open.isEmpty() || open.last().inElse)
                    fail(QStringLiteral("[[else]] without [[if]]"));
                open.last().inElse = true;
            } else if (m.captured(1) == u"end") {
                if (open.isEmpty())
                    fail(QStringLiteral("[[end]] without [[if]]"));
                open.removeLast();
            } else {
                open.append({shown, v.flags.contains(m.captured(3)) != (m.captured(2) == u"!")});
            }
        }
        if (!open.isEmpty())
            fail(QStringLiteral("[[if]] never ended"));
        out.append({v.name, text});
    }
    return out;
}

} // namespace mkdata
