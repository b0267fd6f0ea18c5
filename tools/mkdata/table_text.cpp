#include "mkdata/table_text.h"

#include "dbf/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mkdata {

namespace {

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out.append(c);
            continue;
        }
        const QChar n = text[++i];
        if (n == u'n')
            out.append(u'\n');
        else if (n == u't')
            out.append(u'\t');
        else if (n == u'r')
            out.append(u'\r');
        else
            out.append(n); // "\\" and any other escaped character stand for themselves
    }
    return out;
}

int defaultWidth(char type)
{
    switch (type) {
    case 'L': return 1;
    case 'D': return 8;
    case 'M': return 10;
    default: return 0;
    }
}

// `within`: the files whose fields_of lines led here, so that a loop is refused
// rather than followed for ever.
TableText readTable(const QString& path, const TableSource& sourceOf, QStringList within)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw dbf::Error(path, QStringLiteral("cannot be read"));
    const QString all = QString::fromUtf8(file.readAll());

    TableText table;
    table.name = QFileInfo(path).completeBaseName();
    bool inRows = false;
    int lineNo = 0;
    const auto fail = [&](const QString& what) {
        throw dbf::Error(path, QStringLiteral("line %1: %2").arg(lineNo).arg(what));
    };
    const auto addField = [&](const dbf::Field& f) {
        for (const dbf::Field& other : table.fields) {
            if (other.name.compare(f.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("field %1 twice").arg(f.name));
        }
        table.fields.append(f);
    };

    for (QString line : all.split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!inRows) {
            const QString t = line.trimmed();
            if (t.isEmpty() || t.startsWith(u'#'))
                continue;
            if (t == u"--") {
                if (table.fields.isEmpty())
                    fail(QStringLiteral("no fields before the rows"));
                inRows = true;
                continue;
            }
            const QStringList parts = t.split(QRegularExpression(QStringLiteral("\\s+")));
            if (parts.size() == 2 && parts[0] == u"fields_of") {
                const QString source = sourceOf ? sourceOf(parts[1])
                                                : QFileInfo(path).dir().filePath(parts[1] + QStringLiteral(".tbl"));
                if (source.isEmpty() || !QFileInfo::exists(source))
                    fail(QStringLiteral("no table %1 to take the fields of").arg(parts[1]));
                within.append(QFileInfo(path).absoluteFilePath());
                if (within.contains(QFileInfo(source).absoluteFilePath()))
                    fail(QStringLiteral("the fields of %1 lead back to this table").arg(parts[1]));
                for (const dbf::Field& f : readTable(source, sourceOf, within).fields)
                    addField(f);
                continue;
            }
            if (parts.size() < 2 || parts.size() > 4 || parts[1].size() != 1)
                fail(QStringLiteral("a field is: name type [width [decimals]]"));
            dbf::Field f;
            f.name = parts[0];
            f.type = char(parts[1][0].toUpper().unicode());
            if (!QByteArrayView("CNFLDM").contains(f.type))
                fail(QStringLiteral("unknown field type %1").arg(parts[1]));
            bool ok = true;
            f.width = parts.size() > 2 ? parts[2].toInt(&ok) : defaultWidth(f.type);
            if (!ok || f.width <= 0)
                fail(QStringLiteral("bad width of %1").arg(f.name));
            f.decimals = parts.size() > 3 ? parts[3].toInt(&ok) : 0;
            if (!ok || f.decimals < 0)
                fail(QStringLiteral("bad decimals of %1").arg(f.name));
            addField(f);
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList values = line.split(u'\t');
        if (values.size() > table.fields.size())
            fail(QStringLiteral("%1 values for %2 fields").arg(values.size()).arg(table.fields.size()));
        QVariantMap row;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const dbf::Field& f = table.fields[i];
            const QString v = values[i];
            if (v.isEmpty())
                continue;
            switch (f.type) {
            case 'C':
            case 'M':
                row.insert(f.name, unescape(v));
                break;
            case 'N':
            case 'F': {
                bool ok = false;
                const double d = v.trimmed().toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("%1 is no number for %2").arg(v, f.name));
                row.insert(f.name, d);
                break;
            }
            case 'L': {
                const QString t = v.trimmed().toUpper();
                if (t == u"T" || t == u"Y")
                    row.insert(f.name, true);
                else if (t == u"F" || t == u"N")
                    row.insert(f.name, false);
                else
                    fail(QStringLiteral("%1 is no logical (T or F) for %2").arg(v, f.name));
                break;
            }
            case 'D': {
                const QDate d = QDate::fromString(v.trimmed(), Qt::ISODate);
                if (!d.isValid())
                    fail(QStringLiteral("%1 is no date (yyyy-mm-dd) for %2").arg(v, f.name));
                row.insert(f.name, d);
                break;
            }
            }
        }
        table.rows.append(row);
    }
    if (table.fields.isEmpty())
        fail(QStringLiteral("no fields"));
    return table;
}

} // namespace

TableText readTableText(const QString& path, const TableSource& sourceOf) { return readTable(path, sourceOf, {}); }

} // namespace mkdata
