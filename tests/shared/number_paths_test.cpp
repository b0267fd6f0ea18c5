// One number through every place that stores or shows it. They must all give
// the same text, or a stored figure, its grid cell, its edit box, its print and
// the conclusion disagree.
#include "dbf/error.h"
#include "dbf/key_expression.h"
#include "dbf/number_text.h"
#include "dbf/table.h"
#include "kit/number_edit.h"
#include "kit/table_model.h"
#include "number_cases.h"
#include "qt_printers.h"
#include "report/value_format.h"
#include "shared/round_1.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Case = testing_support::NumberCase;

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

    // STR(DOSE, width, decimals) of an index key, over a field that holds the value.
    static QString keyText(const Case& c)
    {
        const dbf::Field wide{QStringLiteral("DOSE"), 'N', 20, 6};
        const dbf::KeyExpression key = dbf::KeyExpression::parse(
            QStringLiteral("STR(DOSE,%1,%2)").arg(c.width).arg(c.decimals), dbf::RecordLayout::of({wide}));
        const QByteArray record = ' ' + *dbf::formatNumber(c.value, wide.width, wide.decimals);
        return QString::fromLatin1(key.evaluate(record.constData())).trimmed();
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

    EXPECT_EQ(keyText(c), c.fits ? text : QString(c.width, u'*')) << "index key";

    EXPECT_EQ(dbf::numberText(dbf::roundedNumber(c.value, c.decimals), c.decimals), text) << "rounded figure";

    if (c.conclusion) {
        EXPECT_EQ(shared::Round_1(c.value).trimmed(), text) << "conclusion";
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, NumberPaths, testing::ValuesIn(testing_support::kNumberCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

} // namespace
