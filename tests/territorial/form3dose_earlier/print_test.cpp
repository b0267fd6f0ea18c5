#include "earlier_folder.h"

#include "../../report/pdf_text.h"
#include "dbfread.h"
#include "scripted_prompts.h"
#include "territorial/form3dose_earlier/f3_old_print.h"
#include "territorial/form3dose_earlier/f3_old_tables.h"

#include <QFile>

#include <tuple>

namespace territorial::test {
namespace {

using testing_support::ScriptedPrompts;

using EarlierPrint = EarlierFolder;

const QVariantMap goodCard{{QStringLiteral("okpo"), QStringLiteral("12345678")}, {QStringLiteral("city"), QStringLiteral("Тула")},
                           {QStringLiteral("house"), QStringLiteral("5")}, {QStringLiteral("name"), QStringLiteral("Больница №1")}};

TEST_F(EarlierPrint, ABadOkpoFillsTheHeaderAndPeopleButPrintsNothing)
{
    for (const char* okpo : {"", "12345679"}) {
        SCOPED_TRACE(okpo);
        work(false, {{s("okpo"), s(okpo)}});
        addRow(s("1"), s("0"), {{s("fcpr_11"), 5.0}});
        add(s("peopleo"), {{s("human"), 1000.0}, {s("patient1"), 40.0}, {s("patient2"), 9.0}});
        F3OldTables tables(state, dbf());
        ScriptedPrompts prompts;
        prompts.acknowledge().acknowledge();
        printF3Old(tables, state, *reports);
        EXPECT_EQ(prompts.messages(),
                  (QList<QStringList>{{s(okpo) + QStringLiteral(" - НЕПРАВИЛЬНЫЙ номер ОКПО!"), {}, QStringLiteral("Проверьте    информацию!")},
                                      {QStringLiteral("Печать ЗАПРЕЩЕНА!"), {}, QStringLiteral("Исправьте ОШИБКИ!")}}));
        EXPECT_EQ(rows(s("dos3_plp")).value(0).value(s("patient")).toDouble(), 40) << "patient1 alone";
        EXPECT_EQ(rows(s("dos3_0p")).value(0).value(s("year")).toString(), s("2005"));
        EXPECT_EQ(rows(s("dos3_1p")).value(0).value(s("fcpr_11")).toDouble(), 0) << "kept as it was";
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

TEST_F(EarlierPrint, BothGridsWithTotalsAndTheBracketedSubRow)
{
    work(false, goodCard);
    addRow(s("1"), s("0"), {{s("fcis_1"), 3.0}, {s("fcis_2"), 4.0}, {s("fcpr_11"), 100.0}, {s("fcpr_21"), 10.0}, {s("fcpr_111"), 60.0},
                            {s("fcd_11"), 0.5}, {s("fcd_12"), 0.25}, {s("fcd_111"), 0.3}, {s("fcd_161"), 0.0004}});
    addRow(s("2"), s("1"), {{s("fcpr_76"), 2.0}});
    F3OldTables tables(state, dbf());
    printF3Old(tables, state, *reports);
    const QVariantMap calculated = rows(s("dos3_1p")).value(0);
    struct Expect {
        const char* field;
        QVariant value;
    };
    const Expect expected[] = {
        {"fcis_8", 7.0},           {"fcpr_81", 110.0},           {"fcd_17", 0.75},        {"fcd_81", 0.5},
        {"fcd_87", 0.75},          {"fcpr_111c", s("(60)")},     {"fcpr_121c", QString()}, {"fcd_111c", s("(0.300)")},
        {"fcd_161c", s("(0.000)")}, {"fcd_171c", s("(0.300)")},
    };
    for (const Expect& e : expected) {
        if (e.value.typeId() == QMetaType::QString)
            EXPECT_EQ(calculated.value(s(e.field)).toString().trimmed(), e.value.toString()) << e.field;
        else
            EXPECT_DOUBLE_EQ(calculated.value(s(e.field)).toDouble(), e.value.toDouble()) << e.field;
    }
    EXPECT_EQ(rows(s("dos3_2p")).value(0).value(s("fcpr_86")).toDouble(), 2) << "the first measured row, whatever its age";
    // The row's key goes with it, as every field of dos3o.
    for (const auto& [table, typ, age] : {std::tuple{"dos3_1p", "1", "0"}, std::tuple{"dos3_2p", "2", "1"}}) {
        const QVariantMap printed = rows(s(table)).value(0);
        EXPECT_EQ(printed.value(s("year")).toString(), s("2005")) << table;
        EXPECT_EQ(printed.value(s("cod")).toString(), state.gccodpr) << table;
        EXPECT_EQ(printed.value(s("typ")).toString(), s(typ)) << table;
        EXPECT_EQ(printed.value(s("age")).toString(), s(age)) << table;
    }
    // A total of nothing is written as 0, a cell copied blank stays blank.
    const QVariantMap independent = testing_support::readByDbfread(path(s("dos3_1p"))).value(0);
    for (const char* total : {"fcpr_86", "fcd_86", "fcpr_82"}) {
        const QVariant zero = independent.value(s(total));
        EXPECT_TRUE(!zero.isNull() && zero.toDouble() == 0) << total;
    }
    EXPECT_TRUE(independent.value(s("fcpr_16")).isNull());
    EXPECT_EQ(rows(s("dos3_0p")).value(0).value(s("adres")).toString().trimmed(), QStringLiteral("Тула, 5"));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Рассчитанные дозы облучения пациентов"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(в т.ч. профилактические)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(60)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Больница №1")));
}

TEST_F(EarlierPrint, WithoutRowsItSaysSoAndTheTablesAreStillFilled)
{
    work(false, goodCard);
    dbf::Table::open(path(s("dos3_1p"))).zap(); // a print table without its row gets one
    ScriptedPrompts prompts;
    prompts.acknowledge();
    F3OldTables tables(state, dbf());
    printF3Old(tables, state, *reports);
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("В базе данных нет информации по данному вопросу")});
    EXPECT_EQ(rows(s("dos3_1p")).size(), 1);
    EXPECT_EQ(rows(s("dos3_plp")).size(), 1);
    EXPECT_FALSE(QFile::exists(pdf()));
}

} // namespace
} // namespace territorial::test
