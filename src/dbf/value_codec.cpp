#include "dbf/value_codec.h"
#include "dbf/codepage.h"
#include "dbf/error.h"
#include "dbf/number_text.h"

#include <QDateTime>
#include <QtEndian>

#include <cstring>

namespace dbf::codec {
namespace {

bool allBlank(const char* p, int n)
{
    for (int i = 0; i < n; ++i) {
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    }
    return true;
}

QDate decodeDate(const char* p)
{
    // The eight digits read at once: a byte is a digit when its high half is 3
    // and adding 6 to its low half carries nothing into it.
    const quint64 w = qFromLittleEndian<quint64>(p);
    if ((w & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull
        || ((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) != 0x3030303030303030ull)
        return {};
    const quint64 v = w - 0x3030303030303030ull; // byte k holds the k-th digit
    const auto digit = [v](int k) { return int((v >> (8 * k)) & 0xFF); };
    const int y = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
    const int m = digit(4) * 10 + digit(5);
    const int d = digit(6) * 10 + digit(7);
    // An impossible date reads as null.
    if (y <= 0 || m < 1 || m > 12 || d < 1)
        return {};
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0))
        return {};
    // The Julian day of the proleptic Gregorian date, as QDate counts it, without
    // the calendar's general path.
    const int a = (14 - m) / 12;
    const qint64 yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return QDate::fromJulianDay(d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045);
}

[[noreturn]] void refuse(const QString& file, const Column& c, const QString& why)
{
    throw Error(file, why).setField(c.field.name);
}

QDate dateOf(const QVariant& value, bool* ok)
{
    *ok = true;
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QDateTime: return value.toDateTime().date();
    default: break;
    }
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return {};
    for (const QString& format : {QStringLiteral("yyyyMMdd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(s, format);
        if (d.isValid())
            return d;
    }
    *ok = false;
    return {};
}

} // namespace

Error unrepresentable(const Column& c, QChar ch, const QString& file)
{
    return Error(file, QStringLiteral("символ «%1» (U+%2) нельзя записать в кодировке Windows-1251")
                           .arg(ch).arg(ch.unicode(), 4, 16, QLatin1Char('0')))
        .setField(c.field.name);
}

QVariant decode(const Column& c, const char* row)
{
    const char* p = row + c.offset;
    const int w = c.field.width;
    switch (c.field.type) {
    case 'C': return cp1251::decode(p, w);
    case 'N':
    case 'F': return allBlank(p, w) ? QVariant() : QVariant(parseNumber(p, w)); // blank: no value, not 0
    case 'D': return allBlank(p, w) ? QDate() : decodeDate(p);
    case 'L':
        switch (*p) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return {};
        }
    case 'I': return qFromLittleEndian<qint32>(p);
    case 'B': {
        double v;
        std::memcpy(&v, p, sizeof v); // little-endian hosts only, as the file
        return v;
    }
    case 'Y': return double(qFromLittleEndian<qint64>(p)) / 10000.0;
    case 'T': {
        const qint32 day = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        if (day == 0 && ms == 0)
            return QDateTime();
        return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms));
    }
    default: return QByteArray(p, w);
    }
}

double number(const Column& c, const char* row)
{
    switch (c.field.type) {
    case 'N':
    case 'F': return parseNumber(row + c.offset, c.field.width);
    default: return decode(c, row).toDouble();
    }
}

QDate date(const Column& c, const char* row)
{
    const char* p = row + c.offset;
    switch (c.field.type) {
    case 'D': return allBlank(p, c.field.width) ? QDate() : decodeDate(p);
    case 'T': return decode(c, row).toDateTime().date();
    default: return decode(c, row).toDate();
    }
}

bool logical(const Column& c, const char* row)
{
    if (c.field.type != 'L')
        return decode(c, row).toBool();
    switch (row[c.offset]) {
    case 'T': case 't': case 'Y': case 'y': return true;
    default: return false;
    }
}

QString text(const Column& c, const char* row)
{
    switch (c.field.type) {
    case 'I': case 'B': case 'Y': return QString::number(decode(c, row).toDouble(), 'g', 17);
    case 'T': return decode(c, row).toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    default: return cp1251::decode(row + c.offset, c.field.width);
    }
}

bool isBlank(const Column& c, const char* row) { return allBlank(row + c.offset, c.field.width); }

void blank(const Column& c, char* row)
{
    const bool binary = c.field.type == 'I' || c.field.type == 'B' || c.field.type == 'Y' || c.field.type == 'T'
        || c.field.type == '0' || (isMemoType(c.field.type) && c.field.width == 4);
    std::memset(row + c.offset, binary ? '\0' : ' ', static_cast<size_t>(c.field.width));
}

void encode(const Column& c, const QVariant& value, char* row, const QString& file)
{
    char* p = row + c.offset;
    const int w = c.field.width;
    switch (c.field.type) {
    case 'C': {
        const QString s = value.toString().left(w);
        const qsizetype bad = cp1251::encodeInto(s, p);
        if (bad >= 0)
            throw unrepresentable(c, s.at(bad), file);
        std::memset(p + s.size(), ' ', static_cast<size_t>(w - s.size()));
        return;
    }
    case 'N':
    case 'F': {
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())) {
            std::memset(p, ' ', static_cast<size_t>(w));
            return;
        }
        bool ok = false;
        const double v = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (!ok)
            refuse(file, c, QStringLiteral("«%1» не число").arg(value.toString()));
        const auto bytes = formatNumber(v, w, c.field.decimals);
        if (!bytes)
            refuse(file, c, QStringLiteral("число %1 не помещается в N(%2,%3)")
                                .arg(QString::number(v, 'g', 17)).arg(w).arg(c.field.decimals));
        std::memcpy(p, bytes->constData(), static_cast<size_t>(w));
        return;
    }
    case 'D': {
        bool ok = true;
        const QDate d = value.isNull() ? QDate() : dateOf(value, &ok);
        if (!ok)
            refuse(file, c, QStringLiteral("«%1» не дата").arg(value.toString()));
        if (d.isNull()) {
            std::memset(p, ' ', 8);
            return;
        }
        if (d.year() < 1 || d.year() > 9999)
            refuse(file, c, QStringLiteral("год %1 вне 1..9999").arg(d.year()));
        const QByteArray s = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        std::memcpy(p, s.constData(), 8);
        return;
    }
    case 'L': {
        if (value.isNull()) {
            *p = ' ';
            return;
        }
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toUpper();
            if (s.isEmpty() || s == u"?") {
                *p = ' ';
                return;
            }
            if (s == u"T" || s == u"Y" || s == u".T." || s == u"TRUE") {
                *p = 'T';
                return;
            }
            if (s == u"F" || s == u"N" || s == u".F." || s == u"FALSE") {
                *p = 'F';
                return;
            }
            refuse(file, c, QStringLiteral("«%1» не логическое значение").arg(value.toString()));
        }
        *p = value.toBool() ? 'T' : 'F';
        return;
    }
    default:
        refuse(file, c, QStringLiteral("тип %1 только для чтения").arg(QChar::fromLatin1(c.field.type)));
    }
}

quint32 memoBlock(const Column& c, const char* row, const QString& file)
{
    const char* p = row + c.offset;
    if (c.field.width == 4)
        return qFromLittleEndian<quint32>(p);
    quint64 v = 0;
    bool any = false;
    for (int i = 0; i < c.field.width; ++i) {
        const char ch = p[i];
        if (ch == ' ' || ch == '\0') {
            if (any)
                break;
            continue;
        }
        if (ch < '0' || ch > '9' || v > 0xFFFFFFFFull / 10)
            refuse(file, c, QStringLiteral("неверная ссылка на мемо «%1»").arg(cp1251::decode(p, c.field.width)));
        v = v * 10 + quint64(ch - '0');
        any = true;
    }
    if (v > 0xFFFFFFFFull)
        refuse(file, c, QStringLiteral("неверная ссылка на мемо"));
    return static_cast<quint32>(v);
}

void setMemoBlock(const Column& c, quint32 block, char* row)
{
    char* p = row + c.offset;
    if (c.field.width == 4) {
        qToLittleEndian<quint32>(block, p);
        return;
    }
    std::memset(p, ' ', static_cast<size_t>(c.field.width));
    if (block == 0)
        return;
    const QByteArray s = QByteArray::number(block);
    std::memcpy(p + c.field.width - s.size(), s.constData(), static_cast<size_t>(s.size()));
}

bool isNull(const TableLayout& t, const Column& c, const char* row)
{
    if (c.nullBit < 0 || t.nullFlagsColumn < 0)
        return false;
    const char* flags = row + t.columns[size_t(t.nullFlagsColumn)].offset;
    return (static_cast<uchar>(flags[c.nullBit / 8]) >> (c.nullBit % 8)) & 1;
}

void setNull(const TableLayout& t, const Column& c, bool null, char* row)
{
    if (c.nullBit < 0 || t.nullFlagsColumn < 0)
        return;
    char* flags = row + t.columns[size_t(t.nullFlagsColumn)].offset;
    const auto bit = static_cast<char>(1 << (c.nullBit % 8));
    flags[c.nullBit / 8] = static_cast<char>(null ? (flags[c.nullBit / 8] | bit) : (flags[c.nullBit / 8] & ~bit));
}

} // namespace dbf::codec
