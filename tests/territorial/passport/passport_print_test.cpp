#include "working_passport.h"

#include "../../report/pdf_text.h"
#include "territorial/passport/passport_print.h"
#include "territorial/passport/passport_texts.h"

#include "dbf/table.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "report/dbf_tables.h"
#include "report/report_document.h"
#include "report/report_run.h"

#include <QDate>
#include <QFile>

#include <memory>

namespace territorial::test {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

TEST(PassportTemplate, ChosenByTypeAccidentsClassesAndZoneData)
{
    struct Case {
        bool medical, accidents, classes, zone;
        const char* name;
    };
    const Case cases[] = {
        // medical: zone data do not count
        {true, true, true, false, "psp_md"},    {true, true, true, true, "psp_md"},
        {true, false, false, false, "psp_md1"}, {true, false, false, true, "psp_md1"},
        {true, true, false, false, "psp_md2"},  {true, true, false, true, "psp_md2"},
        {true, false, true, false, "psp_md3"},  {true, false, true, true, "psp_md3"},
        // other organisations without zone data
        {false, true, true, false, "psp_cm"},   {false, false, false, false, "psp_cm1"},
        {false, true, false, false, "psp_cm2"}, {false, false, true, false, "psp_cm3"},
        // with zone data, whatever the accidents and classes
        {false, true, true, true, "psp_cm4"},   {false, false, false, true, "psp_cm4"},
        {false, true, false, true, "psp_cm4"},  {false, false, true, true, "psp_cm4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(passportTemplate({c.medical, c.accidents, c.classes, c.zone}), QString::fromLatin1(c.name));
    }
}

// A passport folder with the built report library writing PDF files.
class PassportPrint : public WorkingPassport {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADPASS_BINARY_DIR "/src/report/libpechlib.so"),
                                folder.file(kit::ReportLibrary::fileName())));
        reports = std::make_unique<kit::ReportLibrary>(kit::ProgramFolder(folder.root()),
                                                       [this](const QStringList& lines) { said << lines; });
        ASSERT_TRUE(reports->bind());
        reports->setPdfOutput(pdf());
    }

    QString pdf() const { return folder.root() + QStringLiteral("/print.pdf"); }

    QString print()
    {
        const QString name = printPassport(state, folder.dbf(), *reports);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
        return name;
    }
    void conclusion()
    {
        printConclusion(state, folder.dbf(), *reports);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'\n').toStdString();
    }

    QVariantMap header() const
    {
        const QList<QVariantMap> rows = folder.rows(QStringLiteral("dos3_0p"));
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
    QStringList column(const QString& table, const QString& field) const
    {
        QStringList out;
        for (const QVariantMap& row : folder.rows(table))
            out << row.value(field).toString().trimmed();
        return out;
    }
    // The pages of a shipped template laid out over the print tables as they stand.
    QString layout(const QString& name) const
    {
        const auto doc = report::buildReport(folder.file(name + QStringLiteral(".sab")), name, report::dbfTables(folder.dbf()));
        return doc->pageTexts().join(u'\f');
    }

    // A passport of type c with a licence, two kinds of work and the given card.
    void workWithRows(const QVariantMap& card, int accidents)
    {
        workNext(false, card);
        const QVariantMap key{{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}};
        auto row = [&](std::initializer_list<std::pair<const QString, QVariant>> values) {
            QVariantMap r = key;
            for (const auto& [k, v] : values)
                r.insert(k, v);
            return r;
        };
        append(s("licence"), row({{s("number"), s("77.01.05.001")}, {s("date_st"), QDate(2006, 3, 1)}, {s("extract"), s("Эксплуатация")}}));
        append(s("w_type"), row({{s("type"), s("работа с открытыми ИИИ")}}));
        append(s("w_type"), row({{s("type"), s("хранение ИИИ")}}));
        append(s("w_equipm"), row({{s("name"), s("Дефектоскоп")}, {s("number"), 2}}));
        append(s("w_activ"), row({{s("extract"), s("Неразрушающий контроль")}}));
        for (int k = 1; k <= accidents; ++k)
            append(s("accident"), row({{s("date"), QDate(2007, 1, 1).addDays(k)}, {s("extract"), QStringLiteral("Авария %1").arg(k)}}));
    }

    std::unique_ptr<kit::ReportLibrary> reports;
    QStringList said;
};

TEST_F(PassportPrint, HeaderTakesTheWorkingValuesAndTheFiveFigures)
{
    struct Case {
        double pers_a, col_a, pers_b, col_b;
        double ind_a, ind_b, pers_ab, col_ab, ind_ab;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 0.006, 0, 0, 2.0, 0, 3, 0.006, 2.0},
        {0, 0.5, 2, 0.001, 0, 0.5, 2, 0.501, 250.5},
        {3, 0.001, 0, 0, 0.333, 0, 3, 0.001, 0.333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pers_a + 10 * c.pers_b);
        workNext(c.pers_a == 3, {{s("pers_a"), c.pers_a}, {s("col_a"), c.col_a}, {s("pers_b"), c.pers_b}, {s("col_b"), c.col_b},
                                 {s("name"), s("Завод   ")}, {s("p_6"), s("Свой план")}, {s("p_7"), s(" \r\n")}});
        print();
        const QVariantMap h = header();
        EXPECT_EQ(h.value(s("year")).toString(), s("2007"));
        EXPECT_EQ(h.value(s("cod")).toString(), state.gccodpr);
        EXPECT_EQ(h.value(s("name")).toString().trimmed(), s("Завод"));
        EXPECT_DOUBLE_EQ(h.value(s("ind_a")).toDouble(), c.ind_a);
        EXPECT_DOUBLE_EQ(h.value(s("ind_b")).toDouble(), c.ind_b);
        EXPECT_DOUBLE_EQ(h.value(s("pers_ab")).toDouble(), c.pers_ab);
        EXPECT_DOUBLE_EQ(h.value(s("col_ab")).toDouble(), c.col_ab);
        EXPECT_DOUBLE_EQ(h.value(s("ind_ab")).toDouble(), c.ind_ab);
        // Empty sections print their default texts, archived or not; the card keeps them empty.
        EXPECT_EQ(h.value(s("p_4")).toString(), textSectionDefault(u"4"));
        EXPECT_EQ(h.value(s("p_6")).toString(), s("Свой план"));
        EXPECT_EQ(h.value(s("p_7")).toString(), textSectionDefault(u"7"));
        EXPECT_EQ(h.value(s("p_8")).toString(), QString());
        EXPECT_EQ(card().value(s("p_4")).toString(), QString());
        EXPECT_EQ(card().value(s("p_7")).toString(), s(" \r\n"));
    }
}

TEST_F(PassportPrint, ConclusionOverwritesTheHeaderAndKeepsWhatItDoesNotSet)
{
    {
        dbf::Table serv = dbf::Table::open(folder.file(s("serv_C.dbf")));
        if (!serv.first())
            serv.appendBlank();
        serv.setValue(u"zakl", s("  Управление Санвелара по области  "));
    }
    workNext(false, {{s("pers_a"), 3}, {s("col_a"), 0.006}, {s("name"), s("Завод")}, {s("name_doc"), s("Петров П.П.")}});
    print();
    workNext(false, {{s("name"), s("Комбинат")}, {s("p_8"), s("Нарушений нет.")}, {s("post_doc"), s("Главный врач")},
                     {s("name_doc"), s("Сидоров С.С.")}});
    conclusion();
    const QString laid = layout(s("zakl"));
    for (const char* expected : {"ЗАКЛЮЧЕНИЕ", "Управление Санвелара по области", "Комбинат", "Нарушений нет.", "Главный врач",
                                 "Сидоров С.С.", "2007"})
        EXPECT_TRUE(laid.contains(s(expected))) << expected << "\n" << laid.toStdString();
    QVariantMap h = header();
    EXPECT_EQ(h.value(s("zakl")).toString().trimmed(), s("Управление Санвелара по области"));
    EXPECT_FALSE(h.value(s("zakl")).toString().startsWith(u' '));
    EXPECT_EQ(h.value(s("name")).toString().trimmed(), s("Комбинат"));
    EXPECT_EQ(h.value(s("p_8")).toString(), s("Нарушений нет."));
    EXPECT_EQ(h.value(s("p_4")).toString(), QString()); // the stored text, no default
    EXPECT_DOUBLE_EQ(h.value(s("ind_a")).toDouble(), 2.0); // the passport print's
    const QString text = pdfText(pdf());
    if (!text.isNull()) {
        EXPECT_TRUE(text.contains(s("Управление Санвелара по области"))) << text.toStdString();
        EXPECT_TRUE(text.contains(s("Нарушений нет."))) << text.toStdString();
        EXPECT_TRUE(text.contains(s("Комбинат"))) << text.toStdString();
    }

    // A conclusion never saved prints empty; the next passport print starts the header afresh.
    workNext(false, {{s("name"), s("Цех")}});
    conclusion();
    EXPECT_EQ(header().value(s("p_8")).toString(), QString());
    print();
    EXPECT_EQ(header().value(s("zakl")).toString().trimmed(), QString());
}

TEST_F(PassportPrint, PrintTablesTakeThePassportsRowsWithTheirDefaultsAndNumbers)
{
    // Another passport's rows stay out.
    workWithRows({}, 2);
    workNext();
    EXPECT_EQ(print(), s("psp_cm1"));
    EXPECT_EQ(column(s("licenc_p"), s("number")), QStringList{QString()});
    EXPECT_EQ(column(s("san_pspp"), s("number")), QStringList{s("Не получены")});
    for (const char* t : {"w_typep", "w_activp", "w_equipp", "accidenp"})
        EXPECT_TRUE(folder.rows(s(t)).isEmpty()) << t;

    workWithRows({{s("class_2"), 1}}, 101);
    append(s("san_pasp"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("number"), s("СЭЗ-5")}});
    EXPECT_EQ(print(), s("psp_cm"));
    EXPECT_EQ(column(s("licenc_p"), s("number")), QStringList{s("77.01.05.001")});
    EXPECT_EQ(folder.rows(s("licenc_p")).value(0).value(s("extract")).toString(), s("Эксплуатация"));
    EXPECT_EQ(column(s("san_pspp"), s("number")), QStringList{s("СЭЗ-5")});
    EXPECT_EQ(column(s("w_typep"), s("type")), (QStringList{s("работа с открытыми ИИИ"), s("хранение ИИИ")}));
    EXPECT_EQ(column(s("w_equipp"), s("number")), QStringList{s("2")});
    EXPECT_EQ(column(s("w_activp"), s("extract")), QStringList{s("Неразрушающий контроль")});
    const QStringList num = column(s("accidenp"), s("num"));
    ASSERT_EQ(num.size(), 101);
    EXPECT_EQ(num.first(), s("01"));
    EXPECT_EQ(num.at(98), s("99"));
    EXPECT_EQ(num.at(99), s("00"));
    EXPECT_EQ(num.at(100), s("01"));
    EXPECT_EQ(folder.rows(s("accidenp")).at(99).value(s("extract")).toString(), s("Авария 100"));
}

TEST_F(PassportPrint, MedicalPassportGetsOneMethodRowAndLeavesMetDosfAlone)
{
    work(s("05bXWmp00001"), false, {{s("class_1"), 2}});
    EXPECT_EQ(print(), s("psp_md3"));
    ASSERT_EQ(folder.rows(s("met_dp")).size(), 1);
    EXPECT_DOUBLE_EQ(folder.rows(s("met_dp")).at(0).value(s("sum_sd")).toDouble(), 0);
    EXPECT_TRUE(folder.rows(s("met_dosf")).isEmpty());

    work(s("05bXWmp00002"));
    append(s("met_dosf"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("fpr_1"), 3}, {s("sum_pr"), 3},
                           {s("sum_dos"), 0.001}, {s("fkd_1"), 0.001}});
    append(s("accident"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("extract"), s("Разлив")}});
    EXPECT_EQ(print(), s("psp_md2"));
    const QList<QVariantMap> met = folder.rows(s("met_dp"));
    ASSERT_EQ(met.size(), 1);
    EXPECT_EQ(met.at(0).value(s("cod")).toString(), state.gccodpr);
    EXPECT_DOUBLE_EQ(met.at(0).value(s("fpr_1")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(met.at(0).value(s("sum_sd")).toDouble(), 0.333);
    EXPECT_EQ(folder.rows(s("met_dosf")).size(), 1);

    // Another organisation's print leaves the medical row of the last medical print.
    const QString medical = state.gccodpr;
    workNext();
    EXPECT_EQ(print(), s("psp_cm1"));
    EXPECT_EQ(column(s("met_dp"), s("cod")), QStringList{medical});
}

TEST_F(PassportPrint, ZoneTablesAreFilledOnlyForZonePassports)
{
    workWithRows({{s("oz_yn"), true}, {s("limv_yn"), true}}, 0);
    const QVariantMap key{{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}};
    auto with = [&](const QVariantMap& values) {
        QVariantMap r = key;
        r.insert(values);
        return r;
    };
    append(s("lim_v"), with({{s("nuclide"), s("Cs-137")}, {s("above"), 0.5}}));
    append(s("obs_zn2"), with({{s("n_type"), s("3")}, {s("ac1_av"), 1.5}}));
    append(s("obs_zn2"), with({{s("n_type"), s("8")}}));
    append(s("dose_c"), with({{s("popl"), 4000}, {s("col_popl"), 0.002}}));
    EXPECT_EQ(print(), s("psp_cm4"));
    EXPECT_EQ(column(s("lim_vp"), s("nuclide")), QStringList{s("Cs-137")});
    EXPECT_EQ(column(s("obs_zn2p"), s("object")), (QStringList{s("Мясо северных оленей"), s("Ягоды лесные")}));
    ASSERT_EQ(folder.rows(s("dose_cp")).size(), 1);
    EXPECT_DOUBLE_EQ(folder.rows(s("dose_cp")).at(0).value(s("ind_popl")).toDouble(), 0.0005);

    // Emissions alone are no zone data: the zone tables keep the earlier print's rows.
    workWithRows({{s("limv_yn"), true}}, 0);
    append(s("lim_v"), with({{s("nuclide"), s("I-131")}}));
    append(s("dose_c"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("popl"), 0}, {s("col_popl"), 1.0}});
    EXPECT_EQ(print(), s("psp_cm1"));
    EXPECT_EQ(column(s("lim_vp"), s("nuclide")), QStringList{s("Cs-137")});
    EXPECT_FALSE(pdfText(pdf()).contains(s("2.1 Превышение")));

    // A public without people has no mean dose.
    workNext(false, {{s("sz_yn"), true}});
    append(s("dose_c"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("popl"), 0}, {s("col_popl"), 1.0}});
    EXPECT_EQ(print(), s("psp_cm4"));
    EXPECT_DOUBLE_EQ(folder.rows(s("dose_cp")).value(0).value(s("ind_popl")).toDouble(), 0);
    EXPECT_TRUE(folder.rows(s("lim_vp")).isEmpty());
}

// Every template over the tables of a medical and a zone print: the sections of its
// variant and no other, the accidents or the line that there were none.
TEST_F(PassportPrint, EveryTemplateLaysOutItsOwnSections)
{
    const QString none = s("Радиационных аварий и происшествий в отчетном году не было.");
    struct Variant {
        const char* name;
        bool medical, accidents, none, classes, zone;
    };
    const Variant variants[] = {
        {"psp_md", true, true, false, true, false},   {"psp_md1", true, false, true, false, false},
        {"psp_md2", true, true, false, false, false}, {"psp_md3", true, false, true, true, false},
        {"psp_cm", false, true, false, true, false},  {"psp_cm1", false, false, true, false, false},
        {"psp_cm2", false, true, false, false, false}, {"psp_cm3", false, false, true, true, false},
        {"psp_cm4", false, true, true, true, true},
    };
    for (const int accidents : {0, 2}) {
        work(QStringLiteral("05bXWmp%1").arg(accidents + 1, 5, 10, QLatin1Char('0')));
        append(s("met_dosf"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("fpr_2"), 7}});
        print();
        workWithRows({{s("sz_yn"), true}, {s("class_3"), 4}, {s("name"), s("Комбинат Восток")}, {s("p_8"), s("Заключение дано.")}},
                     accidents);
        append(s("obs_zn2"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("n_type"), s("5")}});
        print();
        for (const Variant& v : variants) {
            SCOPED_TRACE(std::string(v.name) + (accidents ? " with accidents" : " without accidents"));
            const QString text = layout(QString::fromLatin1(v.name));
            EXPECT_TRUE(text.contains(s("РАДИАЦИОННО-ГИГИЕНИЧЕСКИЙ ПАСПОРТ"))) << text.toStdString();
            EXPECT_TRUE(text.contains(s("Комбинат Восток")));
            EXPECT_TRUE(text.contains(s("77.01.05.001")));
            EXPECT_TRUE(text.contains(s("Не получены")));
            EXPECT_TRUE(text.contains(s("Дефектоскоп")));
            EXPECT_TRUE(text.contains(s("Неразрушающий контроль")));
            EXPECT_TRUE(text.contains(s("Заключение дано.")));
            EXPECT_TRUE(text.contains(textSectionDefault(u"4").left(30)));
            EXPECT_EQ(text.contains(s("1.3 Класс работ")), v.classes);
            EXPECT_EQ(text.contains(s("2.5.1")), v.zone);
            EXPECT_EQ(text.contains(s("Хлеб и хлебопродукты")), v.zone);
            EXPECT_EQ(text.contains(s("населения, проживающего")), v.zone);
            EXPECT_EQ(text.contains(s("Рентгенографические")), v.medical);
            EXPECT_EQ(text.contains(s("3.1-3.2")), v.medical);
            EXPECT_EQ(text.contains(s("Авария 2")), v.accidents && accidents > 0);
            EXPECT_EQ(text.contains(none), v.none && accidents == 0);
        }
    }
}

TEST_F(PassportPrint, PdfOfAPassportReadsBack)
{
    work(s("05bXWmp00001"), true, {{s("name"), s("Городская больница N 2")}, {s("okpo"), s("12345678")}, {s("pers_a"), 4},
                                   {s("col_a"), 0.01}});
    append(s("licence"), {{s("year"), state.gnyearw}, {s("cod"), state.gccodpr}, {s("number"), s("ЛО-77-01")}});
    print();
    const QString text = pdfText(pdf());
    if (text.isNull())
        GTEST_SKIP() << "pdftotext not installed";
    for (const char* expected : {"РАДИАЦИОННО-ГИГИЕНИЧЕСКИЙ ПАСПОРТ", "Городская больница N 2", "12345678", "ЛО-77-01",
                                 "Флюорографические", "2.500", "Радиационных аварий и происшествий в отчетном году не было."})
        EXPECT_TRUE(text.contains(s(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
} // namespace territorial::test
