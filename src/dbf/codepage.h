#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace dbf {

// Windows-1251, the only code page of the tables' text. Byte 0x98 (unassigned)
// maps to U+0098 and back, so that every byte string survives a round trip.
namespace cp1251 {

// The code page mark of new tables (header byte 29).
inline constexpr unsigned char kMark = 0xC9;

QString decode(const char* bytes, qsizetype size);
// Decodes `size` bytes into `out`, which has room for them.
void decodeInto(const char* bytes, qsizetype size, char16_t* out);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// Writes the bytes of the text to out; the index of the first character that the
// code page cannot hold, or -1 when every one fits.
qsizetype encodeInto(QStringView text, char* out);
// The bytes of the text, or nothing when a character does not fit.
std::optional<QByteArray> encode(QStringView text);

} // namespace cp1251
} // namespace dbf
