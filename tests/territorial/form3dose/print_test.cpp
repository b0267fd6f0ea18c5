#include "form3_folder.h"

#include "../../report/pdf_text.h"
#include "scripted_prompts.h"
#include "territorial/form3dose/form3_print.h"
#include "territorial/form3dose/form3_tables.h"

#include <QFile>

namespace territorial::test {
namespace {

using testing_support::ScriptedPrompts;

using WholeFormPrint = Form3Folder;

TEST_F(WholeFormPrint, NothingToPrintIsSaidAndNothingPrinted)
{
    ScriptedPrompts prompts;
    prompts.acknowledge();
    Form3Tables tables(state, dbf());
    printForm3(tables, state, *reports);
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("В базе данных нет информации по дозам облучения")});
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(WholeFormPrint, OnlyTable3000LeavesTheOtherPrintTablesEmpty)
{
    work(false, {{s("city"), QStringLiteral("Тула")}, {s("house"), s("5")}, {s("name"), QStringLiteral("Больница №1  ")}});
    add(s("dos3_3"), {}, {{s("r01_03"), 2.0}, {s("r10_06"), 2.0}, {s("r10_11"), 1.5}});
    // Rows a previous print left behind go.
    add(s("dos3_r1"), {}, {{s("fnom"), s("01")}});
    ScriptedPrompts prompts;
    prompts.acknowledge();
    Form3Tables tables(state, dbf());
    printForm3(tables, state, *reports);
    EXPECT_EQ(prompts.messages().value(0),
              (QStringList{QStringLiteral("В базе данных есть информации по"), {}, {}, QStringLiteral("- по радионуклидным дозам")}));
    for (const char* t : {"dos3_r1", "dos3_r2", "dos3_r1i", "dos3_r2i"})
        EXPECT_TRUE(rows(s(t)).isEmpty()) << t;
    ASSERT_EQ(rows(s("dos3_r3")).size(), 1);
    EXPECT_EQ(rows(s("dos3_r3")).at(0).value(s("r10_11")).toDouble(), 1.5);
    const QVariantMap header = rows(s("dos3_0p")).at(0);
    EXPECT_EQ(header.value(s("name")).toString().trimmed(), QStringLiteral("Больница №1"));
    EXPECT_EQ(header.value(s("adres")).toString().trimmed(), QStringLiteral("Тула, 5"));
    EXPECT_EQ(header.value(s("year")).toString(), s("2007"));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Радионуклидные исследования"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Щитовидная"))) << text.toStdString();
}

TEST_F(WholeFormPrint, BothPairsArePrintedRowByRowAndTable3000AsZeros)
{
    for (const QString& typ : {s("1"), s("2")}) {
        add(s("dos3_1"), typ, {{s("pp0111"), typ.toDouble() * 10}, {s("pp188"), 4.0}, {s("pp187"), 10.0}});
        add(s("dos3_2"), typ, {{s("dd197"), 0.25}, {s("dd183"), 0.5}});
    }
    ScriptedPrompts prompts;
    prompts.acknowledge();
    Form3Tables tables(state, dbf());
    printForm3(tables, state, *reports);
    EXPECT_EQ(prompts.messages().value(0),
              (QStringList{QStringLiteral("В базе данных есть информации по"), QStringLiteral("- по рассчетным дозам"),
                           QStringLiteral("- по измеренным дозам"), {}}));
    for (const char* t : {"dos3_r1", "dos3_r1i"}) {
        const QList<QVariantMap> r = rows(s(t));
        ASSERT_EQ(r.size(), 18) << t;
        EXPECT_EQ(r.at(17).value(s("ftxt")).toString().trimmed(), QStringLiteral("Всего"));
        EXPECT_EQ(r.at(17).value(s("pp_10")).toDouble(), 4);
        EXPECT_EQ(r.at(17).value(s("pp_09")).toDouble(), 10);
        EXPECT_EQ(r.at(1).value(s("fnom")).toString(), s("02"));
    }
    EXPECT_EQ(rows(s("dos3_r1")).at(0).value(s("pp_01")).toDouble(), 10);
    EXPECT_EQ(rows(s("dos3_r1i")).at(0).value(s("pp_01")).toDouble(), 20);
    const QList<QVariantMap> doses = rows(s("dos3_r2i"));
    ASSERT_EQ(doses.size(), 19);
    EXPECT_EQ(doses.at(18).value(s("ftxt")).toString().trimmed(), QStringLiteral("Средние индивидуальные дозы, мЗв"));
    EXPECT_EQ(doses.at(18).value(s("dd_09")).toDouble(), 0.25);
    EXPECT_EQ(doses.at(17).value(s("dd_05")).toDouble(), 0.5);
    ASSERT_EQ(rows(s("dos3_r3")).size(), 1);
    EXPECT_EQ(rows(s("dos3_r3")).at(0).value(s("r10_06")).toDouble(), 0);
    EXPECT_TRUE(QFile::exists(pdf()));
}

} // namespace
} // namespace territorial::test
