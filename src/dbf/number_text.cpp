/*
 * Turns doubles into decimal text and back, with one routine, roundNumber, doing all the rounding
 * on decimal digits. The display, field and rounded-value functions each give it a stack buffer
 * large enough for any result and then trim, align or parse what it wrote. It returns a length and
 * adds no terminating zero, so callers must use that length, and a negative one means there is no
 * text. Parsing stands apart and takes the blank-padded bytes of a field.
 */
#include "dbf/number_text.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace dbf {

namespace {

// More decimals than any field or print asks for; the buffers below are sized by it.
constexpr int kMaxDecimals = 340;
// Room for the shortest fixed text of any double (309 integer digits at most).
constexpr int kShortestSize = 400;
// Sign, integer digits, point and decimals, so that a buffer of this size never makes roundNumber
// fail for lack of room.
constexpr int kTextSize = 1 + kShortestSize + 1 + kMaxDecimals;

} // namespace

int roundNumber(double value, int decimals, char* out, int capacity)
{
    // The limit on decimals keeps the digit buffer below from overflowing. Each return of -1 comes
    // before anything is written to `out`.
    if (!std::isfinite(value) || decimals < 0 || decimals > kMaxDecimals)
        return -1;
    // Rounding the binary value instead would turn 2.675 into 2.67.
    char shortest[kShortestSize];
    // Works on the absolute value, so rounding up a digit means rounding away from zero; the sign
    // is put back at the end.
    const auto res = std::to_chars(shortest, shortest + sizeof shortest, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc())
        return -1;
    const char* const point = std::find(shortest, res.ptr, '.');
    const int intSize = int(point - shortest);
    // A whole number has no point in its shortest form, and its fraction is then empty.
    const char* const frac = point == res.ptr ? res.ptr : point + 1;
    const int fracSize = int(res.ptr - frac);

    // The kept digits, integer part and decimals; digits[0] takes the carry of 9.99 -> 10.00.
    char digits[1 + kShortestSize + kMaxDecimals];
    // For 2.675 with two decimals the buffer holds 0267 and the first dropped digit is 5, so it
    // becomes 0268 and is printed as 2.68. The point is left out of the buffer, which lets a carry
    // pass from the decimals into the integer part.
    digits[0] = '0';
    std::memcpy(digits + 1, shortest, size_t(intSize));
    const int kept = std::min(decimals, fracSize);
    std::memcpy(digits + 1 + intSize, frac, size_t(kept));
    std::memset(digits + 1 + intSize + kept, '0', size_t(decimals - kept));
    const int count = 1 + intSize + decimals;
    // The first dropped digit decides alone: the text is exact in decimal, so 5 or more means half
    // or above.
    if (fracSize > decimals && frac[decimals] >= '5') {
        int i = count - 1;
        // Stops at digits[0] at the latest, which is 0: 9.995 gives 0999, and the carry makes it
        // 1000, printed as 10.00.
        while (digits[i] == '9')
            digits[i--] = '0';
        ++digits[i];
    }
    const int intEnd = count - decimals;
    int first = 0;
    // Drops the unused carry place but keeps one integer digit, so 0.5 does not lose its zero.
    while (first < intEnd - 1 && digits[first] == '0')
        ++first;
    // Tested after rounding: -0.004 with two decimals is 0.00, without a minus.
    const bool zero = std::all_of(digits + first, digits + count, [](char c) { return c == '0'; });
    const bool minus = value < 0 && !zero;

    const int size = int(minus) + (intEnd - first) + (decimals > 0 ? decimals + 1 : 0);
    if (size > capacity)
        return -1;
    char* p = out;
    if (minus)
        *p++ = '-';
    p = std::copy(digits + first, digits + intEnd, p);
    if (decimals > 0) {
        *p++ = '.';
        std::copy(digits + intEnd, digits + count, p);
    }
    return size;
}

QString numberText(double value, int decimals)
{
    char text[kTextSize];
    const int size = roundNumber(value, decimals, text, kTextSize);
    return size < 0 ? QString() : QString::fromLatin1(text, size);
}

QString trimmedNumberText(double value, int decimals)
{
    QString text = numberText(value, decimals);
    // Without a point the zeros belong to the integer part, and 100 must not become 1.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

double roundedNumber(double value, int decimals)
{
    char text[kTextSize];
    const int size = roundNumber(value, decimals, text, kTextSize);
    // Besides values that are not finite, a number of decimals outside 0..kMaxDecimals also
    // returns the value unrounded.
    if (size < 0)
        return value;
    double rounded = value;
    std::from_chars(text, text + size, rounded);
    return rounded;
}

std::optional<QByteArray> formatNumber(double value, int width, int decimals)
{
    if (width <= 0)
        return std::nullopt;
    char text[kTextSize];
    int size = roundNumber(value, decimals, text, kTextSize);
    if (size < 0)
        return std::nullopt;
    // Tried only when the text is too long: -0.25 in a field of width 4 becomes -.25, while in
    // width 5 it keeps its zero.
    if (size > width && decimals > 0) {
        // A fraction without its leading zero, as the xBase programs write it.
        const int zeroAt = text[0] == '-' ? 1 : 0;
        if (text[zeroAt] == '0' && text[zeroAt + 1] == '.') {
            std::memmove(text + zeroAt, text + zeroAt + 1, size_t(size - zeroAt - 1));
            --size;
        }
    }
    // A number that does not fit gives no result rather than cut digits, which would read as
    // another number.
    if (size > width)
        return std::nullopt;
    QByteArray out(width, ' ');
    std::memcpy(out.data() + width - size, text, size_t(size));
    return out;
}

double parseNumber(const char* text, int size)
{
    int begin = 0;
    // Zero bytes count as padding just like blanks, at both ends.
    while (begin < size && (text[begin] == ' ' || text[begin] == '\0'))
        ++begin;
    int end = size;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
    // std::from_chars does not accept a leading plus sign.
    if (begin < end && text[begin] == '+')
        ++begin;
    if (begin == end)
        return 0.0;
    // Most fields hold a few digits: the digits as an integer divided by a power
    // of ten is then one correctly rounded operation, as exact as from_chars.
    {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10,
                                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
        int i = begin;
        const bool negative = text[i] == '-';
        if (negative)
            ++i;
        quint64 mantissa = 0;
        const int whole = i;
        // The unsigned subtraction turns characters below '0' into large values, so one comparison
        // recognises a digit.
        for (unsigned d; i < end && (d = unsigned(text[i] - '0')) <= 9; ++i)
            mantissa = mantissa * 10 + d;
        int digits = i - whole;
        int decimals = 0;
        if (i < end && text[i] == '.') {
            const int fraction = ++i;
            for (unsigned d; i < end && (d = unsigned(text[i] - '0')) <= 9; ++i)
                mantissa = mantissa * 10 + d;
            decimals = i - fraction;
            digits += decimals;
        }
        // Up to 15 digits the integer and the power of ten are both exact doubles: "12.50" is 1250
        // / 100. The limit also bounds the index into kPowers and discards a mantissa that
        // overflowed on a longer text. Anything left unread, such as an exponent, goes to
        // from_chars.
        if (i == end && digits > 0 && digits <= 15) {
            const double v = double(mantissa) / kPowers[decimals];
            return negative ? -v : v;
        }
    }
    double value = 0.0;
    // Reads as far as the text is a number, so "12abc" gives 12; no number at the start, or one
    // out of range, gives 0.
    const auto res = std::from_chars(text + begin, text + end, value);
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

} // namespace dbf
