// A refused value or a damaged row is reported with its record and field.
#include "table_fixture.h"

#include "dbf/error.h"

#include <cctype>
#include <functional>
#include <optional>

namespace {

using dbf::Table;

struct Case {
    const char* name;
    const char* pointerOfRow2; // written over the second row's memo pointer; nullptr: left
    std::function<void(Table&)> action;
    const char* file;
    std::optional<qint64> record;
    std::optional<QString> field;
    const char16_t* message;
};

const Case kCases[] = {
    {"a number too wide", nullptr, [](Table& t) { t.goTo(2); t.setValue(u"DOSE", 123456.0); },
     "t.dbf", 2, QStringLiteral("DOSE"), u"Запись 2, поле DOSE: число 123456 не помещается в N(8,2)"},
    {"a character outside Windows-1251", nullptr, [](Table& t) { t.goTo(3); t.setValue(u"NAME", QStringLiteral("ß")); },
     "t.dbf", 3, QStringLiteral("NAME"), u"Запись 3, поле NAME: символ «ß» (U+00df) нельзя записать в кодировке Windows-1251"},
    {"a memo outside Windows-1251", nullptr, [](Table& t) { t.goTo(1); t.setRecord({{QStringLiteral("NOTE"), QStringLiteral("日")}}); },
     "t.dbf", 1, QStringLiteral("NOTE"), u"Запись 1, поле NOTE: символ «日» (U+65e5) нельзя записать в кодировке Windows-1251"},
    // A new row has no number yet: the text is the one it always was.
    {"a new row", nullptr, [](Table& t) { t.append({{QStringLiteral("DOSE"), 1e9}}); },
     "t.dbf", std::nullopt, QStringLiteral("DOSE"), u"Поле DOSE: число 1000000000 не помещается в N(8,2)"},
    {"a memo pointer that is no number", "1x2", [](Table& t) { t.valueAt(2, t.fieldIndex(u"NOTE")); },
     "t.dbf", 2, QStringLiteral("NOTE"), u"Запись 2, поле NOTE: неверная ссылка на мемо «       1x2»"},
    {"a memo pointer past the memo file", "9999", [](Table& t) { t.goTo(2); t.value(u"NOTE"); },
     "t.fpt", 2, QStringLiteral("NOTE"), u"Запись 2, поле NOTE: Блок 9999 за пределами мемо-файла"},
    {"a bad memo pointer met by a pack", "1x2", [](Table& t) { t.pack(); },
     "t.dbf", 2, QStringLiteral("NOTE"), u"Запись 2, поле NOTE: неверная ссылка на мемо «       1x2»"},
};

class ErrorLocation : public TableTest, public testing::WithParamInterface<Case> {};

TEST_P(ErrorLocation, NamesTheRecordAndTheField)
{
    const Case& c = GetParam();
    const QString path = file(QStringLiteral("t.dbf"));
    {
        Table t = Table::create(path, sampleFields());
        for (int i = 1; i <= 3; ++i)
            t.append({{QStringLiteral("NAME"), QStringLiteral("ряд %1").arg(i)}, {QStringLiteral("NOTE"), QStringLiteral("мемо %1").arg(i)}});
    }
    if (c.pointerOfRow2) {
        QByteArray dbf = bytes(path);
        setMemoPointer(dbf, 1, c.pointerOfRow2);
        write(path, dbf);
    }
    Table t = Table::open(path);
    try {
        c.action(t);
        FAIL() << "no dbf::Error";
    } catch (const dbf::Error& e) {
        EXPECT_EQ(e.record(), c.record);
        EXPECT_EQ(e.field(), c.field);
        const QString expected = file(QString::fromLatin1(c.file)) + QStringLiteral(": ") + QString::fromUtf16(c.message);
        EXPECT_EQ(e.text(), expected) << e.text().toStdString();
        EXPECT_STREQ(e.what(), expected.toUtf8().constData());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorLocation, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
