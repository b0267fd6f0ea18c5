#include "territorial/passport/br_eqp1.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/source_list_print.h"

#include "../../report/pdf_text.h"
#include "form_driver.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "scripted_prompts.h"
#include "working_passport.h"

#include "dbf/table.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::whenModal;

class SourceListPrint : public WorkingPassport {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                                folder.dbf() + u'/' + kit::ReportLibrary::fileName()));
        ASSERT_TRUE(library.bind());
        pdf = folder.root() + QStringLiteral("/list.pdf");
        library.setPdfOutput(pdf);
        workNext(false, {{QStringLiteral("s_name"), QStringLiteral("Больница №3")}});
        // The header's text sections are an earlier passport print's.
        dbf::Table header = dbf::Table::open(folder.file(QStringLiteral("dos3_0p.dbf")));
        ASSERT_TRUE(header.first());
        header.setValue(u"p_4", QStringLiteral("текст прежней печати"));
    }
    QVariantMap source(const char* sn, const char* num, const char* num1, QVariantMap values) const
    {
        values.insert(QStringLiteral("year"), state.gnyearw);
        values.insert(QStringLiteral("cod"), state.gccodpr);
        values.insert(QStringLiteral("sn"), QString::fromLatin1(sn));
        values.insert(QStringLiteral("num"), QString::fromLatin1(num));
        values.insert(QStringLiteral("num1"), QString::fromLatin1(num1));
        return values;
    }
    QStringList column(const char* table, const char* field) const
    {
        QStringList out;
        for (const QVariantMap& row : folder.rows(QString::fromLatin1(table)))
            out << row.value(QString::fromLatin1(field)).toString().trimmed();
        return out;
    }

    QStringList said;
    kit::ReportLibrary library{kit::ProgramFolder(folder.root()), [this](const QStringList& lines) { said << lines; }};
    QString pdf;
};

TEST_F(SourceListPrint, SealedSourcesOfEveryKindAndUnitAreNumberedInKeyOrder)
{
    // Stored out of key order; kind 07 is in no kind row of the register.
    append(QStringLiteral("w_cli"), source("07", "0001", "0001", {{QStringLiteral("type"), QStringLiteral("ИГИ-Ц-4")}}));
    append(QStringLiteral("w_cli"), source("01", "0002", "0001", {{QStringLiteral("type"), QStringLiteral("ОРИТ-60")}}));
    append(QStringLiteral("w_cli"), source("01", "0001", "0002", {{QStringLiteral("type"), QStringLiteral("ИБН-8")},
                                                                 {QStringLiteral("act_m"), 3.7}, {QStringLiteral("act_p"), 10}}));
    append(QStringLiteral("w_cli"), source("01", "0001", "0001", {{QStringLiteral("type"), QStringLiteral("БГИ-75")}}));
    EquipmentRegister reg(state, folder.dbf());
    ASSERT_TRUE(printSealedSources(reg, folder.dbf(), library));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();

    EXPECT_EQ(column("w_clip", "type"), (QStringList{QStringLiteral("БГИ-75"), QStringLiteral("ИБН-8"),
                                                     QStringLiteral("ОРИТ-60"), QStringLiteral("ИГИ-Ц-4")}));
    EXPECT_EQ(column("w_clip", "n_p"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    const QVariantMap header = folder.rows(QStringLiteral("dos3_0p")).value(0);
    EXPECT_EQ(header.value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Больница №3"));
    EXPECT_EQ(header.value(QStringLiteral("year")).toString(), state.gnyearw);
    EXPECT_EQ(header.value(QStringLiteral("p_4")).toString(), QStringLiteral("текст прежней печати"));
    EXPECT_EQ(folder.rows(QStringLiteral("dos3_0p")).size(), 1);

    const QString text = pdfText(pdf);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    for (const char16_t* shown : {u"Ведомость закрытых", u"Больница №3", u"ИГИ-Ц-4", u"3.70E10"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(shown))) << QString::fromUtf16(shown).toStdString();
}

TEST_F(SourceListPrint, OpenSourcesCarryTheirCompositionLineByLine)
{
    append(QStringLiteral("w_opi"), source("02", "0001", "0002", {{QStringLiteral("name_i"), QStringLiteral("Раствор без состава")}}));
    append(QStringLiteral("w_opi"), source("02", "0001", "0001", {{QStringLiteral("name_i"), QStringLiteral("Генератор технеция")}}));
    const std::pair<const char*, const char*> composition[] = {{"Mo-99", "90"}, {"Tc-99m", "9.5"}, {"I-131", "0.5"}};
    for (const auto& [nucl, proc] : composition)
        append(QStringLiteral("w_opii"), source("02", "0001", "0001", {{QStringLiteral("nucl"), QString::fromLatin1(nucl)},
                                                                      {QStringLiteral("proc"), QString::fromLatin1(proc)}}));
    EquipmentRegister reg(state, folder.dbf());
    ASSERT_TRUE(printOpenSources(reg, folder.dbf(), library));
    EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();

    const QList<QVariantMap> rows = folder.rows(QStringLiteral("w_opip"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(QStringLiteral("name_i")).toString().trimmed(), QStringLiteral("Генератор технеция"));
    EXPECT_EQ(rows[0].value(QStringLiteral("nucl")).toString(), QStringLiteral("Mo-99\rTc-99m\rI-131\r"));
    EXPECT_EQ(rows[0].value(QStringLiteral("proc")).toString(), QStringLiteral("90\r9.5\r0.5\r"));
    EXPECT_EQ(rows[1].value(QStringLiteral("nucl")).toString(), QString());
    EXPECT_EQ(rows[1].value(QStringLiteral("n_p")).toInt(), 2);
    EXPECT_EQ(reg.c_sn + reg.n_num + reg.n_num1, QStringLiteral("0200010002")); // the last source printed

    const QString text = pdfText(pdf, true);
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    // One nuclide with its content per line.
    for (const char16_t* line : {u"Mo-99", u"Tc-99m", u"I-131"})
        EXPECT_TRUE(text.contains(QString::fromUtf16(line))) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Mo-99Tc")) << text.toStdString();
}

TEST_F(SourceListPrint, AKindWithoutSourcesIsWarnedAndItsListKept)
{
    append(QStringLiteral("w_cli"), source("01", "0001", "0001", {{QStringLiteral("type"), QStringLiteral("БГИ-75")}}));
    append(QStringLiteral("w_opip"), {{QStringLiteral("name_i"), QStringLiteral("прежняя печать")}});
    EquipmentRegister reg(state, folder.dbf());
    ScriptedPrompts prompts;
    prompts.acknowledge();
    EXPECT_FALSE(printOpenSources(reg, folder.dbf(), library));
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("В базе данных нет информации по открытым радионуклидным источникам!")});
    EXPECT_EQ(column("w_opip", "name_i"), QStringList{QStringLiteral("прежняя печать")});
    EXPECT_FALSE(QFile::exists(pdf));
}

// "Печать" of the kind list opens the choice, whose buttons print with it hidden.
TEST_F(SourceListPrint, TheKindListPrintsThroughTheChoice)
{
    append(QStringLiteral("w_cli"), source("01", "0001", "0001", {{QStringLiteral("type"), QStringLiteral("БГИ-75")}}));
    BrEqp1Form kinds(state, folder.dbf(), &library);
    kinds.show();
    bool chosen = false;
    whenModal([&](QWidget* choice) {
        EXPECT_EQ(choice->windowTitle(), state.sh_name + QStringLiteral("  ") + state.gnyearw + QStringLiteral(" год"));
        child<QPushButton>(choice, QStringLiteral("sealed"))->click();
        chosen = true;
        choice->close();
    });
    child<QPushButton>(&kinds, QStringLiteral("print"))->click();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(column("w_clip", "type"), QStringList{QStringLiteral("БГИ-75")});
    EXPECT_TRUE(QFile::exists(pdf));
}

} // namespace
} // namespace territorial::test
