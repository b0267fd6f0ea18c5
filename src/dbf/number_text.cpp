#include "dbf/number_text.h"

#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <string>

namespace dbf {

std::optional<QByteArray> formatNumber(double value, int width, int decimals)
{
    if (!std::isfinite(value) || width <= 0 || decimals < 0)
        return std::nullopt;
    // The shortest text that reads back as the same double is the decimal the
    // user meant; rounding the binary value instead turns 2.675 into 2.67.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc())
        return std::nullopt;
    const std::string_view shortest(buf, static_cast<size_t>(res.ptr - buf));
    const size_t point = shortest.find('.');
    const std::string_view intPart = shortest.substr(0, point);
    const std::string_view fracPart = point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1);

    std::string digits(intPart);
    const auto wanted = static_cast<size_t>(decimals);
    digits.append(fracPart.substr(0, std::min(wanted, fracPart.size())));
    digits.append(wanted - std::min(wanted, fracPart.size()), '0');
    if (fracPart.size() > wanted && fracPart[wanted] >= '5') {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    std::string intDigits = digits.substr(0, digits.size() - wanted);
    const std::string fracDigits = digits.substr(digits.size() - wanted);
    const size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string("0") : intDigits.substr(firstNonZero);
    const bool zero = intDigits == "0" && fracDigits.find_first_not_of('0') == std::string::npos;

    std::string text = (value < 0 && !zero) ? std::string("-") : std::string();
    text += intDigits;
    if (wanted > 0)
        text += '.' + fracDigits;
    if (text.size() > static_cast<size_t>(width) && wanted > 0 && intDigits == "0") {
        // A fraction without its leading zero, as the xBase programs write it.
        text.erase(text.size() - wanted - 2, 1);
    }
    if (text.size() > static_cast<size_t>(width))
        return std::nullopt;
    QByteArray out(width - static_cast<int>(text.size()), ' ');
    out.append(text.data(), static_cast<qsizetype>(text.size()));
    return out;
}

double parseNumber(const char* text, int size)
{
    int begin = 0;
    while (begin < size && (text[begin] == ' ' || text[begin] == '\0'))
        ++begin;
    int end = size;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\0'))
        --end;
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
        int digits = 0;
        int decimals = -1;
        for (; i < end; ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + quint64(c - '0');
                ++digits;
                if (decimals >= 0)
                    ++decimals;
            } else if (c == '.' && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        if (i == end && digits > 0 && digits <= 15) {
            const double v = double(mantissa) / kPowers[decimals < 0 ? 0 : decimals];
            return negative ? -v : v;
        }
    }
    double value = 0.0;
    const auto res = std::from_chars(text + begin, text + end, value);
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

} // namespace dbf
