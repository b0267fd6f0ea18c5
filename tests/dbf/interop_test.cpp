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

TEST_F(TableTest, AZeroWrittenIntoABlankNumberIsAZeroToTheIndependentReader)
{
    const QString path = file(QStringLiteral("zeros.dbf"));
    const QList<dbf::Field> fields = {{QStringLiteral("NAME"), 'C', 4, 0}, {QStringLiteral("DOSE"), 'N', 8, 2},
                                      {QStringLiteral("CNT"), 'N', 5, 0}, {QStringLiteral("RATE"), 'F', 12, 4}};
    const auto zeroBy = [](Table& t, int way) {
        switch (way) {
        case 0: t.setValue(u"DOSE", 0.0); t.setValue(u"CNT", 0); t.setValue(u"RATE", 0.0); break;
        case 1: t.setRecord({{QStringLiteral("DOSE"), 0.0}, {QStringLiteral("CNT"), 0}, {QStringLiteral("RATE"), 0.0}}); break;
        default: t.setRecord({{QStringLiteral("DOSE"), QStringLiteral("0")}, {QStringLiteral("CNT"), QStringLiteral("0")},
                              {QStringLiteral("RATE"), QStringLiteral("0")}});
        }
    };
    {
        Table t = Table::create(path, fields);
        for (int way = 0; way < 3; ++way) {
            t.append({{QStringLiteral("NAME"), QStringLiteral("z%1").arg(way)}});
            EXPECT_TRUE(t.value(u"DOSE").isNull()) << "a blank is no value";
            EXPECT_EQ(t.number(u"DOSE"), 0) << "and counts as 0";
            zeroBy(t, way);
            EXPECT_EQ(t.text(u"DOSE"), QStringLiteral("    0.00")) << way;
            EXPECT_EQ(t.text(u"CNT"), QStringLiteral("    0")) << way;
        }
        // Read and written back, a blank stays blank byte for byte; a blank written blanks.
        t.append({{QStringLiteral("NAME"), QStringLiteral("b")}});
        const QByteArray before = t.rawRecord(t.recno());
        t.setRecord(t.record());
        t.setValue(u"DOSE", t.value(u"DOSE"));
        EXPECT_EQ(t.rawRecord(t.recno()), before);
        t.append({{QStringLiteral("NAME"), QStringLiteral("n")}, {QStringLiteral("DOSE"), 1.5}});
        t.setValue(u"DOSE", QVariant());
        EXPECT_EQ(t.text(u"DOSE"), QString(8, u' '));
    }
    const QJsonArray rows = QJsonDocument::fromJson(tool({QStringLiteral("dump"), path}))
                                .object().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const QJsonObject row = rows[i].toObject();
        for (const char* name : {"DOSE", "CNT", "RATE"}) {
            const QJsonValue v = row.value(QString::fromLatin1(name));
            if (i < 3) {
                EXPECT_TRUE(v.isDouble() && v.toDouble() == 0) << i << name;
            } else {
                EXPECT_TRUE(v.isNull()) << i << name;
            }
        }
    }
}

} // namespace
