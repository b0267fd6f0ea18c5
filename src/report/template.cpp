#include "report/template.h"

#include "report/error.h"
#include "report/value_format.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <kainjow/mustache.hpp>

namespace report {

namespace mstch = kainjow::mustache;

namespace {

// One {{...}} of the page.
struct Tag {
    qsizetype begin = 0; // of "{{"
    qsizetype end = 0;   // past "}}"
    QChar sigil;         // '#', '^', '/', '!' or none for a value
    QString name;        // trimmed, as written
    int line = 0;
};

QString tagText(const Tag& tag)
{
    return QStringLiteral("{{%1%2}}").arg(tag.sigil.isNull() ? QString() : QString(tag.sigil), tag.name);
}

// Tags are found here rather than taken from the mustache parser so that the whole
// page is checked before any row is rendered, sections of empty tables included.
QList<Tag> scanTags(const QString& html)
{
    QList<Tag> tags;
    qsizetype pos = 0;
    int line = 1;
    qsizetype counted = 0;
    while ((pos = html.indexOf(u"{{", pos)) >= 0) {
        line += int(QStringView(html).mid(counted, pos - counted).count(u'\n'));
        counted = pos;
        const qsizetype close = html.indexOf(u"}}", pos + 2);
        if (close < 0)
            throw Error(QStringLiteral("строка %1: тег \"{{\" не закрыт").arg(line));
        Tag tag;
        tag.begin = pos;
        tag.end = close + 2;
        tag.line = line;
        QString body = html.mid(pos + 2, close - pos - 2);
        if (body.startsWith(u'{') || body.startsWith(u'&'))
            throw Error(QStringLiteral("строка %1: тег {{%2}}: вывод без экранирования не поддерживается")
                            .arg(line).arg(body));
        if (body.startsWith(u'>') || body.startsWith(u'='))
            throw Error(QStringLiteral("строка %1: тег {{%2}} не поддерживается").arg(line).arg(body));
        if (!body.isEmpty() && (body[0] == u'#' || body[0] == u'^' || body[0] == u'/' || body[0] == u'!')) {
            tag.sigil = body[0];
            body.remove(0, 1);
        }
        tag.name = body.trimmed();
        if (tag.sigil != u'!' && tag.name.isEmpty())
            throw Error(QStringLiteral("строка %1: пустой тег %2").arg(line).arg(tagText(tag)));
        tags.append(tag);
        pos = tag.end;
    }
    return tags;
}

std::string htmlEscape(const std::string& text)
{
    // Lines end in LF, CR LF or a lone CR (lists joined for print); a value's last
    // line end would only add an empty line.
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    std::string out;
    out.reserve(end);
    for (size_t i = 0; i < end; ++i) {
        const char c = text[i];
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r':
            if (i + 1 < end && text[i + 1] == '\n')
                break;
            out += "<br/>";
            break;
        case '\n': out += "<br/>"; break; // text sections keep their lines
        default: out += c;
        }
    }
    return out;
}

// A value the page uses: field of a table, printed with `format` ("" the field's own
// format, digits: that many decimals, "?": the section test).
struct Use {
    int field = 0;
    QString format;
    bool operator==(const Use&) const = default;
};

size_t qHash(const Use& use, size_t seed = 0)
{
    return qHashMulti(seed, use.field, use.format);
}

class Binder {
public:
    Binder(const QString& html, const TableLoader& loader)
        : html_(html), loader_(loader) {}

    QString rewrite()
    {
        QString out;
        out.reserve(html_.size());
        qsizetype last = 0;
        for (const Tag& tag : scanTags(html_)) {
            out += QStringView(html_).mid(last, tag.begin - last);
            last = tag.end;
            if (tag.sigil == u'!')
                continue;
            out += QStringLiteral("{{");
            if (!tag.sigil.isNull())
                out += tag.sigil;
            out += keyOf(tag);
            out += QStringLiteral("}}");
        }
        if (!open_.isEmpty())
            throw Error(QStringLiteral("строка %1: секция {{%2%3}} не закрыта")
                            .arg(open_.last().line).arg(open_.last().sigil, open_.last().name));
        out += QStringView(html_).mid(last);
        return out;
    }

    mstch::data data() const
    {
        mstch::data root{mstch::data::type::object};
        for (auto it = uses_.cbegin(); it != uses_.cend(); ++it) {
            const TableData& table = tables_[it.key()];
            mstch::data rows{mstch::data::type::list};
            for (const QVariantList& row : table.rows)
                rows.push_back(rowData(it.key(), table, row, it.value()));
            root.set(tableKey(it.key()).toStdString(), rows);
            root.set(hasRowsKey(it.key()).toStdString(), mstch::data(!table.rows.isEmpty()));
            // Outside its section a table's field reads its first row.
            const QVariantList blank(table.fields.size());
            const mstch::data first = rowData(it.key(), table, table.rows.isEmpty() ? blank : table.rows.first(), it.value());
            for (const Use& use : it.value())
                root.set(valueKey(it.key(), table, use).toStdString(), *first.get(valueKey(it.key(), table, use).toStdString()));
        }
        return root;
    }

private:
    struct Open {
        QString name;  // lower case, as the closing tag must repeat it
        QString key;
        QString table; // empty for a section on a field
        QChar sigil;
        int line = 0;
    };

    static QString tableKey(const QString& table) { return u'@' + table; }
    static QString hasRowsKey(const QString& table) { return tableKey(table) + u'?'; }

    static QString valueKey(const QString& table, const TableData& data, const Use& use)
    {
        return table + u'|' + data.fields[use.field].name.toLower() + u'|' + use.format;
    }

    static mstch::data rowData(const QString& name, const TableData& table, const QVariantList& row,
                               const QSet<Use>& uses)
    {
        mstch::data out{mstch::data::type::object};
        for (const Use& use : uses) {
            const dbf::Field& field = table.fields[use.field];
            const QVariant value = use.field < row.size() ? row[use.field] : QVariant();
            const std::string key = valueKey(name, table, use).toStdString();
            if (use.format == u"?")
                out.set(key, mstch::data(isTruthy(field, value)));
            else
                out.set(key, mstch::data(formatValue(field, value, use.format.isEmpty() ? -1 : use.format.toInt()).toStdString()));
        }
        return out;
    }

    [[noreturn]] static void fail(const Tag& tag, const QString& what)
    {
        throw Error(QStringLiteral("строка %1: %2: %3").arg(tag.line).arg(tagText(tag), what));
    }

    const TableData* table(const QString& lowerName)
    {
        if (!tables_.contains(lowerName)) {
            TableData data = loader_(lowerName);
            uses_[lowerName];
            tables_.insert(lowerName, std::move(data));
        }
        return &tables_[lowerName];
    }

    const TableData* tryTable(const QString& lowerName)
    {
        try {
            return table(lowerName);
        } catch (const Error&) {
            return nullptr;
        }
    }

    QString currentTable() const
    {
        for (auto it = open_.crbegin(); it != open_.crend(); ++it)
            if (!it->table.isEmpty())
                return it->table;
        return {};
    }

    // The table and field a name stands for: "table.field", or a field of the table of
    // the innermost section.
    std::pair<QString, int> field(const Tag& tag, const QString& name)
    {
        const qsizetype dot = name.indexOf(u'.');
        QString tableName;
        QString fieldName;
        if (dot >= 0) {
            tableName = name.left(dot).toLower();
            fieldName = name.mid(dot + 1);
            try {
                table(tableName);
            } catch (const Error& e) {
                fail(tag, e.message());
            }
        } else {
            tableName = currentTable();
            fieldName = name;
            if (tableName.isEmpty())
                fail(tag, QStringLiteral("поле указано вне секции таблицы (пишите таблица.поле)"));
        }
        const int index = tables_[tableName].fieldIndex(fieldName);
        if (index < 0)
            fail(tag, QStringLiteral("в таблице %1 нет поля %2").arg(tableName, fieldName));
        return {tableName, index};
    }

    QString keyOf(const Tag& tag)
    {
        const QString lower = tag.name.toLower();
        if (tag.sigil == u'/') {
            if (open_.isEmpty() || open_.last().name != lower)
                fail(tag, open_.isEmpty() ? QStringLiteral("закрывающий тег без открытой секции")
                                          : QStringLiteral("закрывает не ту секцию (открыта {{%1%2}})")
                                                .arg(open_.last().sigil, open_.last().name));
            return open_.takeLast().key;
        }
        if (tag.sigil == u'#' || tag.sigil == u'^') {
            Open section{lower, {}, {}, tag.sigil, tag.line};
            const QString current = currentTable();
            if (lower.endsWith(u'?')) {
                // Shown once when the table has rows (or, inverted, when it has none).
                const QString name = lower.chopped(1).trimmed();
                try {
                    table(name);
                } catch (const Error& e) {
                    fail(tag, e.message());
                }
                section.key = hasRowsKey(name);
                open_.append(section);
                return section.key;
            }
            const bool fieldOfCurrent = !lower.contains(u'.') && !current.isEmpty()
                && tables_[current].fieldIndex(lower) >= 0;
            if (lower.contains(u'.') || fieldOfCurrent) {
                const auto [tableName, index] = field(tag, lower);
                const Use use{index, QStringLiteral("?")};
                uses_[tableName].insert(use);
                section.key = valueKey(tableName, tables_[tableName], use);
            } else if (current.isEmpty()) {
                try {
                    table(lower);
                } catch (const Error& e) {
                    fail(tag, e.message());
                }
                section.table = lower;
                section.key = tableKey(lower);
            } else if (tryTable(lower)) {
                section.table = lower;
                section.key = tableKey(lower);
            } else {
                fail(tag, QStringLiteral("нет ни поля %1 в таблице %2, ни таблицы печати %1").arg(lower, current));
            }
            open_.append(section);
            return section.key;
        }
        // A value, with an optional number of decimals after a colon.
        QString name = lower;
        QString format;
        const qsizetype colon = name.lastIndexOf(u':');
        if (colon >= 0) {
            format = name.mid(colon + 1).trimmed();
            name = name.left(colon).trimmed();
            bool ok = false;
            const int decimals = format.toInt(&ok);
            if (!ok || decimals < 0 || decimals > 15 || format.startsWith(u'+'))
                fail(tag, QStringLiteral("после двоеточия ожидается число знаков после точки (0-15)"));
            format = QString::number(decimals);
        }
        const auto [tableName, index] = field(tag, name);
        if (!format.isEmpty() && !isNumeric(tables_[tableName].fields[index]))
            fail(tag, QStringLiteral("число знаков задано для нечислового поля %1").arg(tables_[tableName].fields[index].name));
        const Use use{index, format};
        uses_[tableName].insert(use);
        return valueKey(tableName, tables_[tableName], use);
    }

    const QString& html_;
    const TableLoader& loader_;
    QMap<QString, TableData> tables_;
    QMap<QString, QSet<Use>> uses_;
    QList<Open> open_;
};

} // namespace

Template Template::load(const QString& file, const QString& shownName)
{
    QFile in(file);
    if (!in.exists())
        throw Error(QStringLiteral("Не найден шаблон отчета %1").arg(shownName));
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось прочитать шаблон отчета %1: %2").arg(shownName, in.errorString()));
    return fromText(QString::fromUtf8(in.readAll()), shownName);
}

Template Template::fromText(const QString& html, const QString& shownName)
{
    Template t;
    t.name_ = shownName;
    t.html_ = html;
    try {
        t.page_ = PageSetup::fromHtml(html);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Шаблон %1: %2").arg(shownName, e.message()));
    }
    return t;
}

QString Template::render(const TableLoader& tables) const
{
    try {
        Binder binder(html_, tables);
        const QString page = binder.rewrite();
        mstch::mustache engine(page.toStdString());
        if (!engine.is_valid())
            throw Error(QString::fromStdString(engine.error_message()));
        engine.set_custom_escape(htmlEscape);
        const std::string out = engine.render(binder.data());
        if (!engine.is_valid())
            throw Error(QString::fromStdString(engine.error_message()));
        return QString::fromStdString(out);
    } catch (const Error& e) {
        throw Error(QStringLiteral("Шаблон %1: %2").arg(name_, e.message()));
    }
}

} // namespace report
