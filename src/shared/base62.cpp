/*
 * Converts between numbers and three-digit base-62 text; a digit's value is its position in the
 * one alphabet both directions share, so reordering it would change the meaning of codes already
 * stored.
 */
#include "shared/base62.h"

namespace shared {

namespace {

constexpr QStringView alphabet = u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int largest = 62 * 62 * 62 - 1;

} // namespace

QString wrk1062(int n)
{
    if (n < 0 || n > largest)
        return {};
    // 46000 splits into 11, 59 and 58, which are b, X and W.
    const int first = n / 3844;
    const int second = (n - 3844 * first) / 62;
    const int third = n - 3844 * first - 62 * second;
    QString out;
    out.append(alphabet[first]);
    out.append(alphabet[second]);
    out.append(alphabet[third]);
    return out;
}

QString wrk6210(QStringView digits)
{
    if (digits.size() != 3)
        return {};
    int n = 0;
    for (QChar c : digits) {
        const qsizetype v = alphabet.indexOf(c); // case-sensitive
        if (v < 0)
            return {};
        // For "bXW": 11, then 11 * 62 + 59 = 741, then 741 * 62 + 58 = 46000.
        n = n * 62 + int(v);
    }
    return QStringLiteral("%1").arg(n, 6, 10, QChar(u'0'));
}

} // namespace shared
