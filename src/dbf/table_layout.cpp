/*
 * Turns the header of a dBASE/FoxPro table file into a TableLayout and makes the header bytes for
 * new tables. Reading parses the field descriptors into columns, checks their sizes against each
 * other and against the file, and lowers an overstated row count with a warning; contradictions it
 * cannot work around throw Error. Building goes the other way: it checks a field list, places the
 * columns and fills a raw header whose date and row count stay zero. headerImage() puts those two
 * in from recordCount, so that member must be set first.
 */
#include "dbf/table_layout.h"
#include "dbf/codepage.h"
#include "dbf/error.h"

#include <QDate>
#include <QSet>
#include <QtEndian>

#include <chrono>

namespace dbf {
namespace {

constexpr char kFieldListEnd = 0x0D;

// Gives, for example, "PRICE (N 10,2)" for error messages.
QString fieldText(const Field& f)
{
    return QStringLiteral("%1 (%2 %3,%4)").arg(f.name).arg(QChar::fromLatin1(f.type)).arg(f.width).arg(f.decimals);
}

// Why a field of this type and size cannot be stored; empty when it can.
QString badWidth(const Field& f, bool vfp)
{
    const auto is = [&](int w) { return f.width == w; };
    switch (f.type) {
    case 'C': return f.width >= 1 && f.width <= 254 ? QString() : QStringLiteral("ширина текстового поля 1..254");
    case 'N':
    case 'F':
        if (f.width < 1 || f.width > 20)
            return QStringLiteral("ширина числового поля 1..20");
        // Decimals count inside the width and the point takes a byte: N 5,4 passes, N 5,5 does
        // not.
        return f.decimals >= 0 && (f.decimals == 0 || f.decimals <= f.width - 1) ? QString()
                                                                            : QStringLiteral("неверное число знаков после точки");
    case 'D': return is(8) ? QString() : QStringLiteral("ширина поля даты 8");
    case 'L': return is(1) ? QString() : QStringLiteral("ширина логического поля 1");
    case 'M':
    case 'G':
    // Both 4 and 10 pass in either flavour, so a caller that needs one of them checks again, as
    // build() does.
    case 'P': return is(vfp ? 4 : 10) || is(10) || is(4) ? QString() : QStringLiteral("неверная ширина мемо-поля");
    case 'I': return is(4) ? QString() : QStringLiteral("ширина целого поля 4");
    case 'B':
    case 'Y':
    case 'T': return is(8) ? QString() : QStringLiteral("ширина поля 8");
    case '0': return f.width >= 1 ? QString() : QStringLiteral("нулевая ширина");
    // A single column of an unlisted type makes read() refuse the whole table.
    default: return QStringLiteral("неизвестный тип поля");
    }
}

} // namespace

Flavor TableLayout::flavor() const
{
    switch (version) {
    case 0x83: return Flavor::DBase3Memo;
    case 0xF5: return Flavor::FoxPro2;
    case 0x30: return Flavor::VisualFoxPro;
    case 0x31: return Flavor::VisualFoxProAutoinc;
    default: return Flavor::DBase3;
    }
}

// Goes by the columns, not by the version byte, so a memo version without memo columns gives
// false.
bool TableLayout::hasMemo() const
{
    for (const Column& c : columns) {
        if (isMemoType(c.field.type))
            return true;
    }
    return false;
}

QByteArray TableLayout::stamp(qint64 count)
{
    QByteArray bytes(7, '\0');
    // Asking for the local date reads the time zone file each time; once a
    // second is enough for a date.
    static thread_local QDate today;
    static thread_local std::chrono::steady_clock::time_point asked;
    const auto now = std::chrono::steady_clock::now();
    // isNull() covers the first call on a thread, when asked holds no real time yet. After
    // midnight the old date can last about a second more.
    if (today.isNull() || now - asked > std::chrono::seconds(1)) {
        today = QDate::currentDate();
        asked = now;
    }
    // The year is one byte counted from 1900: 2024 is stored as 124.
    bytes[0] = static_cast<char>(today.year() - 1900);
    bytes[1] = static_cast<char>(today.month());
    bytes[2] = static_cast<char>(today.day());
    // Low byte first, whatever the machine: a count of 300 becomes 2C 01 00 00.
    qToLittleEndian<quint32>(static_cast<quint32>(count), bytes.data() + 3);
    return bytes;
}

QByteArray TableLayout::headerImage() const
{
    QByteArray bytes = header;
    // Seven bytes replace seven, so the length stays the same and the descriptors do not move.
    bytes.replace(1, 7, stamp(recordCount));
    return bytes;
}

TableLayout TableLayout::read(QFile& file, const QString& name)
{
    // Throws on every call; the code after each fail() relies on it not coming back.
    const auto fail = [&](const QString& message) -> void { throw Error(name, message); };
    const qint64 size = file.size();
    if (size < 32)
        fail(QStringLiteral("Файл короче заголовка таблицы"));
    // The field list ends at its marker, wherever the header length says.
    const qint64 probe = std::min<qint64>(size, 32 + qint64(kDescriptorSize) * (kMaxFields + 1) + 1);
    // At most 32 + 32 * 256 + 1 = 8225 bytes are read: kMaxFields descriptors, one more, and the
    // end marker.
    if (!file.seek(0))
        fail(QStringLiteral("Ошибка чтения файла"));
    const QByteArray head = file.read(probe);
    if (head.size() != probe)
        fail(QStringLiteral("Ошибка чтения файла"));
    const auto* p = reinterpret_cast<const uchar*>(head.constData());

    TableLayout t;
    t.version = p[0];
    switch (t.version) {
    case 0x03: case 0x83: case 0xF5: case 0x30: case 0x31: break;
    default:
        fail(QStringLiteral("Файл не является таблицей dBASE/FoxPro (признак 0x%1)")
                 .arg(t.version, 2, 16, QLatin1Char('0')));
    }
    t.recordCount = qFromLittleEndian<quint32>(p + 4);
    t.headerLength = qFromLittleEndian<quint16>(p + 8);
    t.recordLength = qFromLittleEndian<quint16>(p + 10);
    t.codePage = p[29];

    qint64 pos = 32;
    int nullable = 0;
    // Byte 0 of a row is the deletion mark, so fields start at 1: widths 10 and 8 give offsets 1
    // and 11 and a row of 19 bytes.
    int sum = 1;
    QSet<QString> names;
    while (true) {
        if (pos >= head.size())
            fail(QStringLiteral("Нет признака конца списка полей (0x0D)"));
        if (head[pos] == kFieldListEnd)
            break;
        // Checked after the marker, which may be the last byte read, while a descriptor needs all
        // its 32 bytes.
        if (pos + kDescriptorSize > head.size())
            fail(QStringLiteral("Нет признака конца списка полей (0x0D)"));
        const uchar* d = p + pos;
        int nameLength = 0;
        // A name that fills all 11 bytes has no terminating zero.
        while (nameLength < 11 && d[nameLength] != 0)
            ++nameLength;
        Column c;
        c.field.name = cp1251::decode(reinterpret_cast<const char*>(d), nameLength);
        c.field.type = static_cast<char>(d[11]);
        c.field.width = d[16];
        c.field.decimals = d[17];
        // Byte 18 counts as flags only in the Visual FoxPro versions; elsewhere its content cannot
        // hide a column.
        c.flags = t.visualFoxPro() ? d[18] : 0;
        c.system = t.visualFoxPro() && (c.flags & 0x01) != 0;
        if (c.field.type != 'N' && c.field.type != 'F')
            c.field.decimals = 0;
        const int index = static_cast<int>(t.columns.size()) + 1;
        if (c.field.name.trimmed().isEmpty())
            fail(QStringLiteral("Поле %1 без имени").arg(index));
        const QString why = badWidth(c.field, t.visualFoxPro());
        if (!why.isEmpty())
            fail(QStringLiteral("Поле %1: %2").arg(fieldText(c.field), why));
        if (!c.system && names.contains(c.field.name.toUpper()))
            fail(QStringLiteral("Поле %1 описано дважды").arg(c.field.name));
        names.insert(c.field.name.toUpper());
        if (c.system && c.field.type == '0')
            t.nullFlagsColumn = static_cast<int>(t.columns.size());
        // Bits are given out in stored order, and columns that are not nullable take none: if the
        // first and third may be null, they get bits 0 and 1.
        if (t.visualFoxPro() && !c.system && (c.flags & 0x02))
            c.nullBit = nullable++;
        c.offset = sum;
        sum += c.field.width;
        t.columns.push_back(c);
        if (t.columns.size() > size_t(kMaxFields) + 1)
            fail(QStringLiteral("Больше %1 полей").arg(kMaxFields));
        pos += kDescriptorSize;
    }
    if (t.columns.empty())
        fail(QStringLiteral("В таблице нет полей"));
    const qint64 listEnd = pos + 1;
    // Two fields need 32 + 64 + 1 = 97 bytes. A longer header is accepted, since Visual FoxPro
    // keeps more data after the list.
    if (t.headerLength < listEnd)
        fail(QStringLiteral("Длина заголовка (%1) меньше списка полей (%2)").arg(t.headerLength).arg(listEnd));
    if (t.headerLength > size)
        fail(QStringLiteral("Длина заголовка (%1) больше файла").arg(t.headerLength));
    // Eight bits to a byte, rounded up: 9 nullable columns need a width of 2.
    if (t.nullFlagsColumn >= 0 && (nullable + 7) / 8 > t.columns[size_t(t.nullFlagsColumn)].field.width)
        fail(QStringLiteral("Поле _NullFlags короче числа полей, допускающих пустое значение"));
    if (t.recordLength < sum)
        fail(QStringLiteral("Длина записи (%1) меньше суммы ширин полей (%2)").arg(t.recordLength).arg(sum));
    // Rows are stepped by recordLength, so unused bytes at the end of each row only earn a
    // warning.
    if (t.recordLength > sum)
        t.warnings << QStringLiteral("Длина записи (%1) больше суммы ширин полей (%2)").arg(t.recordLength).arg(sum);

    const qint64 data = size - t.headerLength;
    // recordLength cannot be zero here: it is at least sum, which is 2 or more once a column
    // exists.
    const qint64 whole = data / t.recordLength;
    if (t.recordCount > whole) {
        t.warnings << QStringLiteral("В заголовке %1 записей, в файле %2").arg(t.recordCount).arg(whole);
        if (data > whole * t.recordLength)
            t.warnings << QStringLiteral("Последняя запись обрезана");
        // With 19-byte rows and 103 bytes of data only 5 rows are whole, so a header claiming 7 is
        // lowered to 5 and the 8 bytes left over are reported as a cut row.
        t.recordCount = whole;
    } else if (const qint64 extra = data - t.recordCount * t.recordLength; extra > 1) {
        // One byte after the rows is the normal end mark and passes silently. From two on, extra
        // holds everything after the counted rows, that mark included.
        t.extraBytes = extra;
        t.warnings << QStringLiteral("После последней записи %1 лишних байт; записей по заголовку %2")
                          .arg(extra).arg(t.recordCount);
    }

    if (!file.seek(0))
        fail(QStringLiteral("Ошибка чтения файла"));
    t.header = file.read(t.headerLength);
    if (t.header.size() != t.headerLength)
        fail(QStringLiteral("Ошибка чтения файла"));
    if (t.recordCount > 0) {
        char mark = 0;
        if (!file.seek(t.headerLength) || file.read(&mark, 1) != 1)
            fail(QStringLiteral("Ошибка чтения файла"));
        // A first row that starts with neither mark shows that headerLength does not point at the
        // rows.
        if (mark != ' ' && mark != '*')
            fail(QStringLiteral("Записи не совпадают с заголовком (признак удаления 0x%1)")
                     .arg(static_cast<uchar>(mark), 2, 16, QLatin1Char('0')));
    }
    return t;
}

TableLayout TableLayout::build(const QList<Field>& fields, const QString& name)
{
    if (fields.isEmpty())
        throw Error(name, QStringLiteral("В таблице нет полей"));
    if (fields.size() > kMaxFields)
        throw Error(name, QStringLiteral("Больше %1 полей").arg(kMaxFields));
    TableLayout t;
    QSet<QString> names;
    int sum = 1;
    // Taken by value, because missing widths are filled in and decimals reset before the field is
    // stored.
    for (Field f : fields) {
        if (f.width == 0 && (f.type == 'D' || f.type == 'L' || f.type == 'M'))
            f.width = f.type == 'D' ? 8 : f.type == 'L' ? 1 : 10;
        // Ten characters at most leave the last of the 11 name bytes zero as terminator.
        bool nameOk = !f.name.isEmpty() && f.name.size() <= 10 && f.name.at(0).isLetter();
        for (const QChar c : f.name)
            nameOk = nameOk && c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'_');
        if (!nameOk)
            throw Error(name, QStringLiteral("Недопустимое имя поля «%1»").arg(f.name));
        if (names.contains(f.name.toUpper()))
            throw Error(name, QStringLiteral("Поле %1 описано дважды").arg(f.name));
        names.insert(f.name.toUpper());
        if (QStringLiteral("CNFLDM").indexOf(QChar::fromLatin1(f.type)) < 0)
            throw Error(name, QStringLiteral("Поле %1: тип %2 не создаётся").arg(f.name).arg(QChar::fromLatin1(f.type)));
        if (f.type != 'N' && f.type != 'F')
            f.decimals = 0;
        const QString why = badWidth(f, false);
        // badWidth() also lets a memo width of 4 through, but a new table stores memo pointers in
        // 10 bytes.
        if (!why.isEmpty() || (f.type == 'M' && f.width != 10))
            throw Error(name, QStringLiteral("Поле %1: %2").arg(fieldText(f), why.isEmpty() ? QStringLiteral("ширина мемо-поля 10") : why));
        Column c;
        c.field = f;
        c.offset = sum;
        sum += f.width;
        t.columns.push_back(c);
    }
    if (sum > 65535)
        throw Error(name, QStringLiteral("Запись длиннее 65535 байт"));
    // Needs the columns in place, since hasMemo() looks through them.
    t.version = t.hasMemo() ? 0xF5 : 0x03;
    t.codePage = cp1251::kMark;
    t.recordLength = sum;
    t.headerLength = 32 + kDescriptorSize * static_cast<int>(fields.size()) + 1;
    t.header = QByteArray(t.headerLength, '\0');
    char* h = t.header.data();
    h[0] = static_cast<char>(t.version);
    qToLittleEndian<quint16>(static_cast<quint16>(t.headerLength), h + 8);
    qToLittleEndian<quint16>(static_cast<quint16>(t.recordLength), h + 10);
    h[29] = static_cast<char>(t.codePage);
    char* d = h + 32;
    for (const Column& c : t.columns) {
        const QByteArray n = c.field.name.toLatin1();
        // No terminator is copied; the zeroed header supplies it.
        memcpy(d, n.constData(), static_cast<size_t>(n.size()));
        d[11] = c.field.type;
        // read() does not use this stored offset but adds up the widths again, so both must follow
        // the same rule.
        qToLittleEndian<quint32>(static_cast<quint32>(c.offset), d + 12);
        d[16] = static_cast<char>(c.field.width);
        d[17] = static_cast<char>(c.field.decimals);
        d += kDescriptorSize;
    }
    *d = kFieldListEnd;
    return t;
}

} // namespace dbf
