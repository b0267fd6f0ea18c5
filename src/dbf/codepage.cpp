#include "dbf/codepage.h"
#include "dbf/table.h"

#include <array>
#include <cstring>

namespace dbf::cp1251 {
namespace {

constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

// Every character the code page holds lies below U+2200.
constexpr char16_t kReverseLimit = 0x2200;

struct Reverse {
    std::array<unsigned char, kReverseLimit> byte{}; // 0: not representable (above 0x7F)
    constexpr Reverse()
    {
        for (int i = 0; i < 128; ++i)
            byte[kHigh[static_cast<size_t>(i)]] = static_cast<unsigned char>(0x80 + i);
    }
};

constexpr Reverse kReverse;

struct Forward {
    std::array<char16_t, 256> unicode{};
    constexpr Forward()
    {
        for (int i = 0; i < 128; ++i) {
            unicode[static_cast<size_t>(i)] = char16_t(i);
            unicode[static_cast<size_t>(128 + i)] = kHigh[static_cast<size_t>(i)];
        }
    }
};

constexpr Forward kForward;

} // namespace

QString decode(const char* bytes, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    decodeInto(bytes, size, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

void decodeInto(const char* bytes, qsizetype size, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    // Codes, numbers and dates are ASCII: eight bytes at a time where they are.
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, in + i, sizeof word);
        const quint64 high = word & 0x8080808080808080ull;
        if (!high) {
            for (int k = 0; k < 8; ++k)
                out[i + k] = char16_t(in[i + k]);
        } else if ((high & (word << 1)) == high) {
            // Only ASCII and the letters А to я (0xC0 to 0xFF, U+0410 to U+044F).
            for (int k = 0; k < 8; ++k) {
                const char16_t b = in[i + k];
                out[i + k] = char16_t(b + (b >= 0xC0 ? 0x350 : 0));
            }
        } else {
            for (int k = 0; k < 8; ++k)
                out[i + k] = kForward.unicode[in[i + k]];
        }
    }
    for (; i < size; ++i)
        out[i] = kForward.unicode[in[i]];
}

qsizetype encodeInto(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        const unsigned char b = c < kReverseLimit ? kReverse.byte[c] : 0;
        if (b == 0)
            return i;
        out[i] = static_cast<char>(b);
    }
    return -1;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    if (encodeInto(text, bytes.data()) >= 0)
        return std::nullopt;
    return bytes;
}

} // namespace dbf::cp1251

namespace dbf {

bool representable(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u >= cp1251::kReverseLimit || cp1251::kReverse.byte[u] == 0))
            return false;
    }
    return true;
}

} // namespace dbf
