#include "table_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using dbf::Table;

TEST_F(TableTest, IndependentReaderReadsWhatTheStoreWrote)
{
    const QString path = file(QStringLiteral("out.dbf"));
    const QString note = QStringLiteral("Текст «с кавычками» №1\r\nвторая строка\rтретья — конец");
    {
        Table t = Table::create(path, sampleFields() << dbf::Field{QStringLiteral("RATE"), 'F', 12, 4});
        t.append({{QStringLiteral("NAME"), QStringLiteral("Ёлкин Пётр")},
                  {QStringLiteral("DOSE"), 2.675},
                  {QStringLiteral("BORN"), QDate(1961, 4, 12)},
                  {QStringLiteral("OK"), true},
                  {QStringLiteral("NOTE"), note},
                  {QStringLiteral("RATE"), -0.0625}});
        t.append({{QStringLiteral("NAME"), QStringLiteral("x")}, {QStringLiteral("OK"), false}});
        t.appendBlank();
        t.deleteRow();
    }
    const QJsonObject read = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path})).object();
    EXPECT_EQ(read.value(QStringLiteral("encoding")).toString(), QStringLiteral("cp1251"));
    const QJsonArray rows = read.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 2); // the deleted row is skipped
    const QJsonObject a = rows[0].toObject();
    EXPECT_EQ(a.value(QStringLiteral("NAME")).toString(), QStringLiteral("Ёлкин Пётр"));
    EXPECT_EQ(a.value(QStringLiteral("DOSE")).toDouble(), 2.68);
    EXPECT_EQ(a.value(QStringLiteral("BORN")).toString(), QStringLiteral("1961-04-12"));
    EXPECT_EQ(a.value(QStringLiteral("OK")).toBool(), true);
    EXPECT_EQ(a.value(QStringLiteral("NOTE")).toString(), note);
    EXPECT_EQ(a.value(QStringLiteral("RATE")).toDouble(), -0.0625);
    const QJsonObject b = rows[1].toObject();
    EXPECT_EQ(b.value(QStringLiteral("NAME")).toString(), QStringLiteral("x"));
    EXPECT_TRUE(b.value(QStringLiteral("DOSE")).isNull());
    EXPECT_TRUE(b.value(QStringLiteral("BORN")).isNull());
    EXPECT_EQ(b.value(QStringLiteral("OK")).toBool(), false);
    EXPECT_EQ(b.value(QStringLiteral("NOTE")).toString(), QString());
}

TEST_F(TableTest, StoreReadsAFoxProTableWrittenByAnotherProgram)
{
    const QString path = file(QStringLiteral("fp.dbf"));
    tool({QStringLiteral("make"), QStringLiteral("fp"), path});
    const QJsonArray expected = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path}))
                                    .object().value(QStringLiteral("rows")).toArray();
    Table t = Table::open(path);
    EXPECT_EQ(t.flavor(), dbf::Flavor::FoxPro2);
    EXPECT_TRUE(t.warnings().isEmpty()) << t.warnings().join(u'\n').toStdString();
    int i = 0;
    for (bool ok = t.first(); ok; ok = t.next(), ++i) {
        ASSERT_LT(i, expected.size());
        const QJsonObject row = expected[i].toObject();
        EXPECT_EQ(t.trimmedText(u"NAME"), row.value(QStringLiteral("NAME")).toString());
        EXPECT_EQ(t.text(u"NOTE"), row.value(QStringLiteral("NOTE")).toString());
        EXPECT_EQ(t.number(u"DOSE"), row.value(QStringLiteral("DOSE")).toDouble());
        EXPECT_EQ(t.date(u"BORN").toString(Qt::ISODate), row.value(QStringLiteral("BORN")).toString());
        EXPECT_EQ(t.logical(u"OK"), row.value(QStringLiteral("OK")).toBool());
    }
    EXPECT_EQ(i, 2);
    // Written back in its own flavour, and still readable by the other side.
    t.first();
    t.setValue(u"NOTE", QString(200, u'ф'));
    t.close();
    EXPECT_EQ(uchar(bytes(path)[0]), 0xF5);
    const QJsonArray after = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path}))
                                 .object().value(QStringLiteral("rows")).toArray();
    EXPECT_EQ(after[0].toObject().value(QStringLiteral("NOTE")).toString(), QString(200, u'ф'));
}

} // namespace
