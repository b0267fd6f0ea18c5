// One number through every place that stores or shows it. They must all give
// the same text, or a stored figure, its grid cell, its edit box, its print and
// the conclusion disagree.
#include "dbf/error.h"
#include "dbf/table.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"
#include "qt_printers.h"
#include "report/value_format.h"
#include "shared/round_1.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct Case {
    double value;
    int width;
    int decimals;
    const char* text; // what every path shows
    bool fits;        // false: the field refuses the value, the displays show it whole
    bool conclusion;  // the decimals are the ones Round_1 takes for the value's size
};

const Case kCases[] = {
    {0.125, 8, 2, "0.13", true, false},
    {2.675, 8, 2, "2.68", true, false}, // the binary value is 2.67499...
    {1.005, 8, 2, "1.01", true, false},
    {12.345, 8, 2, "12.35", true, true},
    {1.0005, 8, 3, "1.001", true, true},
    {100.25, 8, 1, "100.3", true, true},
    {0.001235, 10, 5, "0.00124", true, true},
    {-0.125, 8, 2, "-0.13", true, false},
    {-12.345, 8, 2, "-12.35", true, true},
    {-0.004, 8, 2, "0.00", true, false}, // no negative zero
    {9.995, 8, 2, "10.00", true, false},
    {0.1 + 0.2, 8, 2, "0.30", true, false},
    {1234567890123.45, 17, 2, "1234567890123.45", true, false}, // 15 significant digits
    {123456789012.345, 16, 2, "123456789012.35", true, false},
    {1234.5, 6, 2, "1234.50", false, false},
    {-99.5, 3, 0, "-100", false, false}, // only the rounding makes it too wide
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.text << " N(" << c.width << "," << c.decimals << ")";
}

class NumberPaths : public testing::TestWithParam<Case> {
protected:
    QTemporaryDir dir;

    dbf::Field field(int width, int decimals) const { return {QStringLiteral("DOSE"), 'N', width, decimals}; }

    // The field's text after the value was written; nothing when the field refused it.
    std::optional<QString> stored(const Case& c)
    {
        dbf::Table t = dbf::Table::create(dir.filePath(QStringLiteral("stored.dbf")), {field(c.width, c.decimals)});
        try {
            t.append({{QStringLiteral("DOSE"), c.value}});
        } catch (const dbf::Error&) {
            return std::nullopt;
        }
        return t.text(u"DOSE").trimmed();
    }

    // The grid's text of the value in a file written elsewhere, which holds more
    // decimals than its header gives.
    QString gridCell(const Case& c)
    {
        const QString path = dir.filePath(QStringLiteral("foreign.dbf"));
        dbf::Table::create(path, {field(20, 6)}).append({{QStringLiteral("DOSE"), c.value}});
        QFile file(path);
        const qint64 decimalsByte = 32 + 17; // of the first field descriptor
        if (!file.open(QIODevice::ReadWrite) || !file.seek(decimalsByte) || !file.putChar(char(c.decimals)))
            ADD_FAILURE() << "cannot patch " << path.toStdString();
        file.close();
        dbf::Table t = dbf::Table::open(path);
        kit::TableModel model(t, {{QStringLiteral("DOSE"), QStringLiteral("Доза")}});
        return model.data(model.index(0, 0)).toString();
    }
};

TEST_P(NumberPaths, GiveOneText)
{
    const Case& c = GetParam();
    const QString text = QString::fromLatin1(c.text);

    const std::optional<QString> inField = stored(c);
    EXPECT_EQ(inField.has_value(), c.fits);
    if (inField) {
        EXPECT_EQ(*inField, text) << "field";
    }

    EXPECT_EQ(gridCell(c), text) << "grid";

    kit::NumberEdit edit(c.width, c.decimals);
    edit.setValue(c.value);
    EXPECT_EQ(edit.text(), text) << "edit box";

    EXPECT_EQ(report::formatValue(field(c.width, c.decimals), c.value), text) << "print";

    if (c.conclusion) {
        EXPECT_EQ(shared::Round_1(c.value).trimmed(), text) << "conclusion";
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NumberPaths, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

} // namespace
