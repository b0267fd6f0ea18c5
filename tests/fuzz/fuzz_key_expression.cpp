// Any text handed to the key-expression parser either parses or throws dbf::Error;
// a parsed expression evaluates on any record bytes without reading outside them.
#include "dbf/error.h"
#include "dbf/key_expression.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const dbf::RecordLayout layout = dbf::RecordLayout::of({
        {QStringLiteral("year"), 'C', 4, 0},
        {QStringLiteral("cod"), 'C', 12, 0},
        {QStringLiteral("d"), 'D', 8, 0},
        {QStringLiteral("n"), 'N', 10, 3},
        {QStringLiteral("l"), 'L', 1, 0},
    });
    const size_t split = size > 0 ? data[0] % (size + 1) : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(split));
    QByteArray record(layout.recordLength, ' ');
    std::memcpy(record.data(), data + split, std::min(size - split, size_t(record.size())));
    try {
        const dbf::KeyExpression e = dbf::KeyExpression::parse(text, layout);
        const QByteArray key = e.evaluate(record.constData());
        if (key.size() != e.width())
            __builtin_trap();
    } catch (const dbf::Error&) {
    }
    return 0;
}
