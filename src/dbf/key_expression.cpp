#include "dbf/key_expression.h"

#include "dbf/codepage.h"
#include "dbf/error.h"
#include "dbf/number_text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <QtEndian>

namespace dbf {

RecordLayout RecordLayout::of(const QList<Field>& fields)
{
    RecordLayout layout;
    layout.fields = fields;
    int offset = 1;
    for (const Field& f : fields) {
        layout.offsets.append(offset);
        offset += f.width;
    }
    layout.recordLength = offset;
    return layout;
}

int RecordLayout::indexOf(QStringView name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

char upperCp1251(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 32);
    if (u >= 0xE0)
        return static_cast<char>(u - 32); // а..я -> А..Я
    switch (u) {
    case 0xB8: return static_cast<char>(0xA8); // ё
    case 0xB3: return static_cast<char>(0xB2); // і
    case 0xBF: return static_cast<char>(0xAF); // ї
    case 0xBA: return static_cast<char>(0xAA); // є
    case 0xB4: return static_cast<char>(0xA5); // ґ
    case 0xA2: return static_cast<char>(0xA1); // ў
    case 0xBC: return static_cast<char>(0xA3); // ј
    case 0xBE: return static_cast<char>(0xBD); // ѕ
    case 0x83: return static_cast<char>(0x81); // ѓ
    case 0x90: return static_cast<char>(0x80); // ђ
    case 0x9A: return static_cast<char>(0x8A); // љ
    case 0x9C: return static_cast<char>(0x8C); // њ
    case 0x9D: return static_cast<char>(0x8D); // ќ
    case 0x9E: return static_cast<char>(0x8E); // ћ
    case 0x9F: return static_cast<char>(0x8F); // џ
    default: return c;
    }
}

namespace {

// Text of a literal or a sought value in the table's code page (a character it
// cannot hold becomes '?', which then simply matches nothing).
QByteArray toCp1251(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype bad = cp1251::encodeInto(text.mid(from), out.data() + from);
        if (bad < 0)
            break;
        out[from + bad] = '?';
        from += bad + 1;
    }
    return out;
}

} // namespace

QByteArray KeyExpression::encodeText(QStringView text)
{
    return toCp1251(text);
}

namespace {

enum class Type { Text, Number, Date, Logical };

// An evaluated value: text, dates (eight digits or blanks) and logicals as bytes.
struct Value {
    Type type = Type::Text;
    QByteArray bytes;
    double number = 0;
};

QByteArray formatStr(double value, int width, int decimals)
{
    // Rounded as the field stores the value, so 0.145 keys as "0.15".
    if (const auto text = formatNumber(value, width, decimals))
        return *text;
    return QByteArray(width, '*');
}

QByteArray rtrim(QByteArray s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == ' ')
        --n;
    s.truncate(n);
    return s;
}

QByteArray ltrim(const QByteArray& s)
{
    int i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.mid(i);
}

// Order-preserving bytes of a double: unsigned comparison of the bytes sorts the numbers.
QByteArray encodeNumber(double value)
{
    if (value == 0)
        value = 0; // -0 sorts with 0
    auto bits = std::bit_cast<quint64>(value);
    bits = (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
    QByteArray out(8, '\0');
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<char>(bits & 0xFF);
        bits >>= 8;
    }
    return out;
}

} // namespace

struct KeyExpression::Node {
    static constexpr int kPlainLimit = 256; // widest text cut from without building values
    enum class Kind { Field, Literal, Concat, Add, Dtos, Str, Left, Right, Substr, Upper, Alltrim, Ltrim, Rtrim };
    Kind kind = Kind::Literal;
    Type type = Type::Text;
    int width = 0; // of a text result: its greatest length
    // Field
    int offset = 0;
    int fieldWidth = 0;
    char fieldType = 'C';
    // Literal
    QByteArray literal;
    // Str / Left / Right / Substr arguments
    int a = 0;
    int b = 0;
    QList<std::shared_ptr<const Node>> children;

    Value eval(const char* record) const
    {
        switch (kind) {
        case Kind::Field: {
            const char* p = record + offset;
            Value v;
            v.type = type;
            if (type == Type::Number) {
                if (fieldType == 'I') {
                    qint32 i;
                    std::memcpy(&i, p, 4);
                    v.number = qFromLittleEndian(i);
                } else if (fieldType == 'B') {
                    double d;
                    std::memcpy(&d, p, 8);
                    v.number = d;
                } else if (fieldType == 'Y') {
                    qint64 i;
                    std::memcpy(&i, p, 8);
                    v.number = double(qFromLittleEndian(i)) / 10000.0;
                } else {
                    v.number = parseNumber(p, fieldWidth);
                }
            } else if (type == Type::Logical) {
                const char c = *p;
                v.bytes = QByteArray(1, (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? 'T' : 'F');
            } else {
                v.bytes = QByteArray(p, fieldWidth);
            }
            return v;
        }
        case Kind::Literal:
            return Value{Type::Text, literal, 0};
        case Kind::Concat: {
            Value v;
            for (const auto& c : children)
                v.bytes += c->eval(record).bytes;
            return v;
        }
        case Kind::Add: {
            Value v{Type::Number, {}, 0};
            for (const auto& c : children)
                v.number += c->eval(record).number;
            return v;
        }
        case Kind::Dtos: {
            Value d = children[0]->eval(record);
            return Value{Type::Text, d.bytes, 0};
        }
        case Kind::Str:
            return Value{Type::Text, formatStr(children[0]->eval(record).number, a, b), 0};
        case Kind::Left:
            return Value{Type::Text, children[0]->eval(record).bytes.left(a), 0};
        case Kind::Right: {
            const QByteArray s = children[0]->eval(record).bytes;
            return Value{Type::Text, s.right(a), 0};
        }
        case Kind::Substr: {
            const QByteArray s = children[0]->eval(record).bytes;
            return Value{Type::Text, a - 1 < s.size() ? s.mid(a - 1, b) : QByteArray(), 0};
        }
        case Kind::Upper: {
            Value v = children[0]->eval(record);
            for (char& c : v.bytes)
                c = upperCp1251(c);
            return v;
        }
        case Kind::Alltrim:
            return Value{Type::Text, ltrim(rtrim(children[0]->eval(record).bytes)), 0};
        case Kind::Ltrim:
            return Value{Type::Text, ltrim(children[0]->eval(record).bytes), 0};
        case Kind::Rtrim:
            return Value{Type::Text, rtrim(children[0]->eval(record).bytes), 0};
        }
        return {};
    }

    // Text of a fixed width, as the usual catalogue keys are (fields joined by `+`,
    // UPPER, LEFT, RIGHT, SUBSTR of them), is copied straight into the key
    // without building values.
    bool isPlain() const
    {
        switch (kind) {
        case Kind::Field: return type == Type::Text || type == Type::Date;
        case Kind::Literal: return true;
        case Kind::Left:
        case Kind::Right:
        case Kind::Substr:
            if (children[0]->width > kPlainLimit)
                return false;
            [[fallthrough]];
        case Kind::Concat:
        case Kind::Upper:
        case Kind::Dtos:
            return std::all_of(children.begin(), children.end(), [](const auto& c) { return c->isPlain(); });
        default: return false;
        }
    }

    // Writes exactly `width` bytes.
    char* copyPlain(const char* record, char* out) const
    {
        switch (kind) {
        case Kind::Field:
            std::memcpy(out, record + offset, size_t(fieldWidth));
            return out + fieldWidth;
        case Kind::Literal:
            std::memcpy(out, literal.constData(), size_t(literal.size()));
            return out + literal.size();
        case Kind::Upper: {
            char* end = children[0]->copyPlain(record, out);
            for (char* c = out; c != end; ++c)
                *c = upperCp1251(*c);
            return end;
        }
        case Kind::Left:
        case Kind::Right:
        case Kind::Substr: {
            char whole[kPlainLimit];
            const int from = kind == Kind::Left ? 0 : kind == Kind::Right ? children[0]->width - width : a - 1;
            children[0]->copyPlain(record, whole);
            std::memcpy(out, whole + from, size_t(width));
            return out + width;
        }
        default:
            for (const auto& c : children)
                out = c->copyPlain(record, out);
            return out;
        }
    }

    // The bytes of the record that the value depends on.
    void collectSpans(QList<std::pair<int, int>>& spans) const
    {
        if (kind == Kind::Field)
            spans.append({offset, fieldWidth});
        for (const auto& c : children)
            c->collectSpans(spans);
    }
};

namespace {

using Node = KeyExpression::Node;
using NodePtr = std::shared_ptr<Node>;

class Parser {
public:
    Parser(const QString& text, const RecordLayout& layout) : text_(text), layout_(layout) {}

    NodePtr parseAll()
    {
        NodePtr n = parseSum();
        skipBlanks();
        if (pos_ < text_.size())
            fail(QStringLiteral("лишний символ «%1»").arg(text_[pos_]));
        return n;
    }

    QList<NodePtr> topTerms;

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QString(), QStringLiteral("ошибка в ключевом выражении «%1» в позиции %2: %3")
                                   .arg(text_).arg(pos_ + 1).arg(what));
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    bool accept(QChar c)
    {
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(QChar c)
    {
        if (!accept(c))
            fail(QStringLiteral("ожидается «%1»").arg(c));
    }

    NodePtr parseSum(bool top = true)
    {
        QList<NodePtr> terms{parseTerm()};
        while (accept(u'+'))
            terms.append(parseTerm());
        if (top && depth_ == 0)
            topTerms = terms;
        if (terms.size() == 1)
            return terms.first();
        auto n = std::make_shared<Node>();
        const Type t = terms.first()->type;
        for (const auto& term : terms) {
            const bool textLike = term->type == Type::Text;
            if ((t == Type::Number) != (term->type == Type::Number) || (t != Type::Number && !textLike && term->type != t))
                fail(QStringLiteral("нельзя сложить текст и число"));
        }
        if (t == Type::Number) {
            n->kind = Node::Kind::Add;
            n->type = Type::Number;
        } else {
            n->kind = Node::Kind::Concat;
            n->type = Type::Text;
            for (const auto& term : terms)
                n->width += term->width;
        }
        for (const auto& term : terms)
            n->children.append(term);
        return n;
    }

    int parseInteger()
    {
        skipBlanks();
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_].isDigit())
            ++pos_;
        if (start == pos_)
            fail(QStringLiteral("ожидается целое число"));
        bool ok = false;
        const int v = text_.mid(start, pos_ - start).toInt(&ok);
        if (!ok || v > 254)
            fail(QStringLiteral("слишком большое число"));
        return v;
    }

    NodePtr requireText(NodePtr n, const QString& function)
    {
        if (n->type != Type::Text)
            fail(QStringLiteral("%1 ожидает текст").arg(function));
        return n;
    }

    NodePtr parseTerm()
    {
        skipBlanks();
        if (pos_ >= text_.size())
            fail(QStringLiteral("выражение оборвано"));
        if (depth_ > 64)
            fail(QStringLiteral("слишком глубокая вложенность"));
        const QChar c = text_[pos_];
        if (c == u'(') {
            ++pos_;
            ++depth_;
            NodePtr n = parseSum(false);
            --depth_;
            expect(u')');
            return n;
        }
        if (c == u'"' || c == u'\'') {
            const qsizetype start = ++pos_;
            while (pos_ < text_.size() && text_[pos_] != c)
                ++pos_;
            if (pos_ >= text_.size())
                fail(QStringLiteral("строка не закрыта"));
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Literal;
            n->literal = toCp1251(QStringView(text_).mid(start, pos_ - start));
            n->width = int(n->literal.size());
            ++pos_;
            return n;
        }
        if (!(c.isLetter() || c == u'_'))
            fail(QStringLiteral("ожидается имя поля или функции"));
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == u'_'))
            ++pos_;
        const QString name = text_.mid(start, pos_ - start);
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == u'(') {
            ++pos_;
            ++depth_;
            NodePtr n = parseCall(name.toUpper());
            --depth_;
            expect(u')');
            return n;
        }
        const int index = layout_.indexOf(name);
        if (index < 0)
            fail(QStringLiteral("нет поля %1").arg(name));
        const Field& f = layout_.fields[index];
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Field;
        n->offset = layout_.offsets[index];
        n->fieldWidth = f.width;
        n->fieldType = f.type;
        switch (f.type) {
        case 'C': n->type = Type::Text; n->width = f.width; break;
        case 'D': n->type = Type::Date; n->width = 8; break;
        case 'L': n->type = Type::Logical; n->width = 1; break;
        case 'N': case 'F': case 'I': case 'B': case 'Y': n->type = Type::Number; break;
        default: fail(QStringLiteral("поле %1 этого типа не может входить в ключ").arg(name));
        }
        return n;
    }

    NodePtr parseCall(const QString& fn)
    {
        auto n = std::make_shared<Node>();
        n->type = Type::Text;
        NodePtr arg = parseSum(false);
        n->children.append(arg);
        if (fn == u"DTOS") {
            if (arg->type != Type::Date)
                fail(QStringLiteral("DTOS ожидает дату"));
            n->kind = Node::Kind::Dtos;
            n->width = 8;
        } else if (fn == u"STR") {
            if (arg->type != Type::Number)
                fail(QStringLiteral("STR ожидает число"));
            n->kind = Node::Kind::Str;
            n->a = 10;
            if (accept(u',')) {
                n->a = parseInteger();
                if (accept(u','))
                    n->b = parseInteger();
            }
            if (n->a < 1)
                fail(QStringLiteral("ширина STR должна быть больше нуля"));
            n->width = n->a;
        } else if (fn == u"LEFT" || fn == u"RIGHT") {
            requireText(arg, fn);
            expect(u',');
            n->kind = fn == u"LEFT" ? Node::Kind::Left : Node::Kind::Right;
            n->a = parseInteger();
            n->width = std::min(n->a, arg->width);
        } else if (fn == u"SUBSTR") {
            requireText(arg, fn);
            expect(u',');
            n->kind = Node::Kind::Substr;
            n->a = parseInteger();
            if (n->a < 1)
                fail(QStringLiteral("начало SUBSTR должно быть больше нуля"));
            n->b = std::max(0, arg->width - n->a + 1);
            if (accept(u','))
                n->b = std::min(parseInteger(), n->b);
            n->width = n->b;
        } else if (fn == u"UPPER" || fn == u"ALLTRIM" || fn == u"LTRIM" || fn == u"RTRIM" || fn == u"TRIM") {
            requireText(arg, fn);
            n->kind = fn == u"UPPER" ? Node::Kind::Upper
                : fn == u"ALLTRIM"   ? Node::Kind::Alltrim
                : fn == u"LTRIM"     ? Node::Kind::Ltrim
                                     : Node::Kind::Rtrim;
            n->width = arg->width;
        } else {
            fail(QStringLiteral("неизвестная функция %1").arg(fn));
        }
        return n;
    }

    const QString& text_;
    const RecordLayout& layout_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

int finalWidth(const Node& root)
{
    switch (root.type) {
    case Type::Number: return 8;
    case Type::Date: return 8;
    case Type::Logical: return 1;
    case Type::Text: return std::max(1, root.width);
    }
    return 1;
}

} // namespace

KeyExpression::KeyExpression() = default;
KeyExpression::KeyExpression(const KeyExpression&) = default;
KeyExpression& KeyExpression::operator=(const KeyExpression&) = default;
KeyExpression::KeyExpression(KeyExpression&&) noexcept = default;
KeyExpression& KeyExpression::operator=(KeyExpression&&) noexcept = default;
KeyExpression::~KeyExpression() = default;

KeyExpression KeyExpression::parse(const QString& text, const RecordLayout& layout)
{
    Parser parser(text, layout);
    NodePtr root = parser.parseAll();
    KeyExpression e;
    e.text_ = text;
    e.width_ = finalWidth(*root);
    if (e.width_ > kMaxWidth)
        throw Error(QString(), QStringLiteral("ключевое выражение «%1» длиннее %2 символов").arg(text).arg(kMaxWidth));
    e.numeric_ = root->type == Type::Number || root->type == Type::Logical;
    if (root->type == Type::Text || root->type == Type::Date) {
        for (const auto& t : parser.topTerms)
            e.termWidths_.append(t->type == Type::Text || t->type == Type::Date ? t->width : 0);
    } else {
        e.termWidths_.append(e.width_);
    }
    e.root_ = root;
    e.plain_ = root->isPlain() && root->width == e.width_;
    root->collectSpans(e.spans_);
    return e;
}

bool KeyExpression::differs(const char* before, const char* after) const
{
    for (const auto& [offset, width] : spans_)
        if (std::memcmp(before + offset, after + offset, size_t(width)) != 0)
            return true;
    return false;
}

void KeyExpression::evaluateInto(const char* record, char* key) const
{
    if (plain_) {
        root_->copyPlain(record, key);
        return;
    }
    const Value v = root_->eval(record);
    QByteArray bytes = v.type == Type::Number ? encodeNumber(v.number) : v.bytes;
    const int n = std::min(int(bytes.size()), width_);
    std::memcpy(key, bytes.constData(), size_t(n));
    std::memset(key + n, ' ', size_t(width_ - n));
}

QByteArray KeyExpression::evaluate(const char* record) const
{
    QByteArray key(width_, ' ');
    evaluateInto(record, key.data());
    return key;
}

QByteArray KeyExpression::keyFromParts(const QStringList& parts) const
{
    if (root_ && root_->type == Type::Number) {
        bool ok = false;
        const double v = parts.join(QString()).trimmed().toDouble(&ok);
        return ok ? encodeNumber(v) : QByteArray();
    }
    if (root_ && root_->type == Type::Logical) {
        const QString s = parts.join(QString()).trimmed().toUpper();
        return QByteArray(1, (s == u"T" || s == u"Y" || s == u".T.") ? 'T' : 'F');
    }
    QByteArray key;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray part = toCp1251(parts[i]);
        const bool last = i == parts.size() - 1;
        if (i < termWidths_.size() && !last) {
            const int w = termWidths_[i];
            part = part.left(w);
            part.append(QByteArray(w - part.size(), ' '));
        }
        key += part;
    }
    return key.left(width_);
}

} // namespace dbf
