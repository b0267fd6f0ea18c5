/*
 * Checks the check digits of three kinds of code and lays one of them out with dashes. Each check
 * first makes sure of length and digits, then compares a weighted sum with the digits at the end.
 */
#include "shared/code_checks.h"

namespace shared {

namespace {

// Only the ASCII digits count: QChar::isDigit would also take other scripts' digits.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digit(QChar c)
{
    return c.unicode() - u'0';
}

// True for an empty text, so callers test the length as well.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

QString withoutDashesAndBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != u'-' && c != u' ')
            out.append(c);
    }
    return out;
}

} // namespace

bool T_OKPO(QStringView text)
{
    if (text.size() != 8 || !allDigits(text))
        return false;
    int x1 = 0;
    int x2 = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = digit(text[i]);
        x1 += (i + 1) * d;
        x2 += (i + 3) * d;
    }
    // Weights 1 to 7 decide unless the remainder is 10; then weights 3 to 9 do. 12345678 passes:
    // 140 % 11 = 8. 05000009 needs the second sum: 10 gives way to 20 % 11 = 9.
    const int r1 = x1 % 11;
    int r2 = x2 % 11;
    if (r2 == 10)
        r2 = 0;
    const int check = r1 <= 9 ? r1 : r2;
    return digit(text[7]) == check;
}

bool T_GPS(QStringView text)
{
    const QString s = withoutDashesAndBlanks(text);
    if (s.size() != 11 || !allDigits(s))
        return false;
    // Weights run from 9 down to 1: 112-233-445 95 sums to 95 and passes.
    int x = 0;
    for (int i = 0; i < 9; ++i)
        x += (9 - i) * digit(s[i]);
    // 100 is written by its last two digits, "00".
    const int y = (x % 101) % 100;
    return digit(s[9]) * 10 + digit(s[10]) == y;
}

QString T_GPS1(QStringView text)
{
    const QString s = withoutDashesAndBlanks(text);
    // Expects the eleven digits T_GPS accepts; nothing is checked here.
    return s.mid(0, 3) + u'-' + s.mid(3, 3) + u'-' + s.mid(6, 3) + u'-' + s.right(2);
}

bool T_CodPD(QStringView text)
{
    const QStringView s = text.trimmed();
    // Only the first six characters count; whatever follows them is ignored. The length test must
    // precede first(6).
    if (s.size() < 6 || !allDigits(s.first(6)))
        return false;
    const int first = digit(s[0]);
    if (first < 1 || first > 4)
        return false;
    int x1 = 0;
    int x2 = 0;
    for (int i = 0; i < 5; ++i) {
        const int d = digit(s[i]);
        x1 += (i + 1) * d;
        x2 += (i + 3) * d;
    }
    // 103007 takes the second sum: 10 % 11 is 10, then 18 % 11 = 7.
    int r = x1 % 11;
    if (r == 10)
        r = x2 % 11;
    if (r == 10)
        r = 0;
    return digit(s[5]) == r;
}

} // namespace shared
