#include "form_driver.h"
#include "scripted_prompts.h"
#include "shell_folder.h"
#include "territorial/form1dose/calc_m.h"

#include "dbf/table.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "report/dbf_tables.h"
#include "report/report_run.h"
#include "shared/catalogue.h"
#include "shared/code_checks.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTableView>

#include <algorithm>
#include <memory>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;
using testing_support::typeText;
using testing_support::whenModal;

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

class Classifier : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rows made up for the tests in place of the shipped part of the
        // classifier: the form takes the codes as they stand.
        const shared::Catalogue catalogue(folder.dbf(), s(u"f_tableD"));
        for (const char16_t* name : {u"cod_prf", u"cod_dlg"})
            catalogue.openTable(name).zap();
        profession(s(u"100001"), s(u"Дефектоскопист"), s(u"02"), s(u"7233"));
        profession(s(u"100002"), s(u"Дозиметрист"), s(u"01"), s(u"3111"));
        profession(s(u"100003"), s(u"Дозиметрист-оператор"), s(u"1"), s(u"3111"));
        post(s(u"200001"), s(u"Врач"), s(u"2"), s(u"2221"));
        post(s(u"200002"), s(u"Врач-рентгенолог"), s(u"2"), s(u"2221"));
        post(s(u"200003"), s(u"Инженер"), s(u"2"), s(u"2149"));
    }
    void TearDown() override { form.reset(); }

    void profession(const QString& cod, const QString& name, const QString& etks, const QString& okz) const
    {
        folder.append(s(u"cod_prf"), {{s(u"cod"), cod}, {s(u"name_f"), name}, {s(u"c_etks"), etks}, {s(u"c_okz"), okz}});
    }
    void post(const QString& cod, const QString& name, const QString& cat, const QString& okz) const
    {
        folder.append(s(u"cod_dlg"), {{s(u"cod"), cod}, {s(u"name_f"), name}, {s(u"cat"), cat}, {s(u"c_okz"), okz}});
    }
    void entry(const QString& typ, const QString& cod_f, const QString& name, const QVariantMap& more = {}) const
    {
        QVariantMap row = more;
        row.insert(s(u"typ"), typ);
        row.insert(s(u"cod_f"), cod_f);
        row.insert(s(u"name_f"), name);
        folder.append(s(u"dbf_pdv"), row);
    }
    void open()
    {
        form = std::make_unique<CalcM>(folder.dbf(), library);
        form->show();
    }
    template <typename T = QLineEdit>
    T* box(const char16_t* name) const
    {
        return child<T>(form.get(), s(name));
    }
    void click(const char16_t* name) const { box<QPushButton>(name)->click(); }
    void page(CalcM::Page p) const { form->pages()->setCurrentIndex(p); }
    void standOn(const char16_t* list, int row, int column = 0) const
    {
        QTableView* view = box<QTableView>(list);
        view->setCurrentIndex(view->model()->index(row, column));
    }
    // The pages of a template laid out over the print tables as they stand.
    QStringList laidOut(const QString& name) const
    {
        return report::buildReport(folder.file(name + s(u".sab")), s(u"dbf\\") + name + s(u".sab"),
                                   report::dbfTables(folder.dbf()))
            ->pageTexts();
    }
    int rows(const char16_t* list) const { return box<QTableView>(list)->model()->rowCount(); }
    // The dictionary as the form leaves it: the form is left first.
    QList<QVariantMap> dictionary()
    {
        if (form)
            form->leave();
        return folder.rows(s(u"dbf_pdv"));
    }

    shell_testing::ShellFolder folder;
    QStringList said;
    kit::ReportLibrary library{kit::ProgramFolder(folder.root()), [this](const QStringList& lines) { said << lines; }};
    std::unique_ptr<CalcM> form;
};

TEST_F(Classifier, TypingFindsAProfessionWhoseCompositeCodeGoesIntoTheDictionary)
{
    ScriptedPrompts prompts;
    open();
    typeText(box(u"prf_search"), s(u"ДОЗИ"));
    EXPECT_EQ(box(u"prf_search")->text(), s(u"Дози"));
    EXPECT_EQ(box(u"prf_name")->text(), s(u"Дозиметрист"));
    EXPECT_EQ(box(u"prf_c_etks")->text(), s(u"01"));
    EXPECT_EQ(form->scodf(), s(u"1 0000 2 01 3111"));
    // The redraw comes a moment later, on its timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box<QTableView>(u"professions")->currentIndex().row() == 1; }));
    click(u"put_prf");
    click(u"put_prf");
    // A profession whose ЕТКС issue is one digit keeps its place in the code.
    standOn(u"professions", 2);
    EXPECT_EQ(form->scodf1(), s(u"1000031 3111"));
    click(u"put_prf");
    const QList<QVariantMap> rows = dictionary();
    ASSERT_EQ(rows.size(), 3);
    for (const QVariantMap& row : rows.mid(0, 2)) {
        EXPECT_EQ(row[s(u"typ")].toString(), s(u"1"));
        EXPECT_EQ(row[s(u"cod_f")].toString().trimmed(), s(u"100002013111"));
        EXPECT_EQ(row[s(u"name_f")].toString().trimmed(), s(u"Дозиметрист"));
        EXPECT_EQ(row[s(u"c_etks")].toString(), s(u"01"));
        EXPECT_EQ(row[s(u"c_okz")].toString(), s(u"3111"));
    }
    EXPECT_EQ(rows[2][s(u"cod_f")].toString().trimmed(), s(u"1000031 3111"));
}

TEST_F(Classifier, TheSearchBoxRefusesKeysAndDropsWhatBeginsNoName)
{
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    open();
    QLineEdit* search = box(u"prf_search");
    typeText(search, s(u"дq1ф"));
    EXPECT_EQ(search->text(), s(u"Д"));
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{s(u"Недопустимый символ!"), s(u"Перейдите на Русский!")},
                                  {s(u"Недопустимый символ!")},
                                  {s(u"Образец не найден!")}}));
    EXPECT_EQ(box(u"prf_name")->text(), s(u"Дефектоскопист"));
}

TEST_F(Classifier, APostTakesItsChoicesIntoItsCode)
{
    struct Case {
        QString category;
        bool derivative;
        QString choice;
        QString cod_f;
        QString f_10;
        QString f_11;
        QString f_12;
    };
    const Case cases[] = {
        {s(u"Специалисты"), true, s(u"Старший помощник"), s(u"20000222221214"), s(u"2"), s(u"14"), {}},
        {s(u"Руководители"), true, s(u"Первый"), s(u"20000222221109"), s(u"1"), s(u"09"), {}},
        {s(u"Другие служащие"), false, s(u"Высшая"), s(u"2000022222137"), s(u"3"), {}, s(u"7")},
        // Typed texts that are no entry give "0".
        {s(u"Руководители"), true, s(u"Старший инженер"), s(u"2000022222110"), s(u"1"), s(u"0"), {}},
        {s(u"Начальники"), false, s(u"Первая"), s(u"2000022222101"), s(u"0"), {}, s(u"1")},
    };
    ScriptedPrompts prompts;
    open();
    page(CalcM::Posts);
    typeText(box(u"dlg_search"), s(u"врач-"));
    ASSERT_EQ(box(u"dlg_name")->text(), s(u"Врач-рентгенолог"));
    for (const Case& c : cases) {
        box<QRadioButton>(c.derivative ? u"option_derivative" : u"option_class")->click();
        EXPECT_EQ(box<QComboBox>(u"derivative")->isVisible(), c.derivative);
        EXPECT_EQ(box<QComboBox>(u"qualification_class")->isVisible(), !c.derivative);
        box<QComboBox>(u"category")->setCurrentText(c.category);
        box<QComboBox>(c.derivative ? u"derivative" : u"qualification_class")->setCurrentText(c.choice);
        EXPECT_EQ(form->scodf1(), c.cod_f) << c.choice.toStdString();
        click(u"put_dlg");
    }
    const QList<QVariantMap> rows = dictionary();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (int i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        const QVariantMap& row = rows[i];
        EXPECT_EQ(row[s(u"typ")].toString(), s(u"2"));
        EXPECT_EQ(row[s(u"cod_f")].toString().trimmed(), c.cod_f);
        EXPECT_EQ(row[s(u"name_f")].toString().trimmed(), s(u"Врач-рентгенолог"));
        EXPECT_EQ(row[s(u"cat")].toString(), s(u"2"));
        EXPECT_EQ(row[s(u"c_okz")].toString(), s(u"2221"));
        EXPECT_EQ(row[s(u"f_10")].toString(), c.f_10);
        EXPECT_EQ(row[s(u"what")].toInt(), c.derivative ? 1 : 2);
        EXPECT_EQ(row[s(u"f_11")].toString().trimmed(), c.f_11);
        EXPECT_EQ(row[s(u"f_12")].toString().trimmed(), c.f_12);
    }
}

TEST_F(Classifier, AnotherPostOrAKeyResetsTheChoices)
{
    ScriptedPrompts prompts;
    open();
    page(CalcM::Posts);
    auto reset = [&] {
        return box<QComboBox>(u"category")->currentText() == s(u"Руководители")
               && box<QComboBox>(u"derivative")->currentText() == s(u"Вице-")
               && box<QRadioButton>(u"option_derivative")->isChecked() && form->scodf1().endsWith(s(u"101"));
    };
    auto choose = [&] {
        box<QComboBox>(u"category")->setCurrentText(s(u"Специалисты"));
        box<QRadioButton>(u"option_class")->click();
        box<QComboBox>(u"qualification_class")->setCurrentText(s(u"Вторая"));
        ASSERT_FALSE(reset());
    };
    choose();
    standOn(u"posts", 2);
    EXPECT_TRUE(reset());
    EXPECT_EQ(box(u"dlg_name")->text(), s(u"Инженер"));
    choose();
    typeText(box(u"dlg_search"), s(u"в"));
    EXPECT_TRUE(reset());
    choose();
    page(CalcM::Professions);
    page(CalcM::Posts);
    EXPECT_TRUE(reset());
    EXPECT_TRUE(box(u"dlg_search")->text().isEmpty());
}

TEST_F(Classifier, ThePostsPageOfTheDictionaryReadsTheCodeBack)
{
    struct Case {
        QString cod_f;
        QString label;
        QString choice;
        QString category;
        QString shown;
    };
    const Case cases[] = {
        {s(u"20000222221214"), s(u"Производная должности"), s(u"Старший помощник"), s(u"Специалисты"),
         s(u"2 0000 2 2 2221 2 14")},
        {s(u"2000022222137"), s(u"Категория (класс) квалификации"), s(u"Высшая"), s(u"Другие служащие"),
         s(u"2 0000 2 2 2221 3 7")},
        {s(u"2000022222100"), s(u"Категория (класс) квалификации"), QString(), QString(), s(u"2 0000 2 2 2221 0 0")},
    };
    // Named so that the dictionary's order is the order of the cases.
    for (int i = 0; i < int(std::size(cases)); ++i)
        entry(s(u"2"), cases[i].cod_f, s(u"Врач ") + QString::number(i),
              {{s(u"cat"), s(u"2")}, {s(u"c_okz"), s(u"2221")}});
    entry(s(u"1"), s(u"100002013111"), s(u"Дозиметрист"), {{s(u"c_etks"), s(u"01")}, {s(u"c_okz"), s(u"3111")}});
    ScriptedPrompts prompts;
    open();
    page(CalcM::PostDictionary);
    ASSERT_EQ(rows(u"dictionary2"), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        standOn(u"dictionary2", i, 1);
        EXPECT_EQ(box(u"entry_dlg_cod")->text(), s(u"2 0000 2"));
        EXPECT_EQ(box<QLabel>(u"entry_choice_label")->text(), c.label);
        EXPECT_EQ(box(u"entry_choice")->text(), c.choice);
        EXPECT_EQ(box(u"entry_category")->text(), c.category);
        EXPECT_EQ(box(u"entry_dlg_code")->text(), c.shown);
    }
    page(CalcM::ProfessionDictionary);
    ASSERT_EQ(rows(u"dictionary1"), 1);
    EXPECT_EQ(box(u"entry_prf_code")->text(), s(u"1 0000 2 01 3111"));
    EXPECT_EQ(box<QTableView>(u"dictionary1")->currentIndex().column(), 1);
}

TEST_F(Classifier, DeletingAsksFirstAndTheDictionaryIsPackedAtTheEnd)
{
    entry(s(u"1"), s(u"100001027233"), s(u"Дефектоскопист"));
    entry(s(u"1"), s(u"100002013111"), s(u"Дозиметрист"));
    entry(s(u"2"), s(u"20000122221101"), s(u"Врач"));
    ScriptedPrompts prompts;
    prompts.answer(false).answer(true).answer(true);
    open();
    page(CalcM::ProfessionDictionary);
    standOn(u"dictionary1", 1, 1);
    click(u"remove1");
    EXPECT_EQ(rows(u"dictionary1"), 2);
    click(u"remove1");
    // The last entry went: the list stands on the new last one.
    ASSERT_EQ(rows(u"dictionary1"), 1);
    EXPECT_EQ(box(u"entry_prf_name")->text(), s(u"Дефектоскопист"));
    EXPECT_TRUE(box<QPushButton>(u"remove1")->isEnabled());
    click(u"remove1");
    EXPECT_EQ(rows(u"dictionary1"), 0);
    EXPECT_FALSE(box<QPushButton>(u"remove1")->isEnabled());
    EXPECT_FALSE(box<QPushButton>(u"print1")->isEnabled());
    EXPECT_TRUE(box(u"entry_prf_cod")->text().isEmpty());
    EXPECT_TRUE(box(u"entry_prf_code")->text().isEmpty());
    for (const QString& shown : prompts.shown()[0].lines)
        EXPECT_EQ(shown, s(u"Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?"));
    const QList<QVariantMap> left = dictionary();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0][s(u"typ")].toString(), s(u"2"));
    EXPECT_EQ(dbf::Table::open(folder.file(s(u"dbf_pdv.dbf"))).recordCount(), 1);
}

TEST_F(Classifier, ANameIsCorrectedInPlace)
{
    entry(s(u"2"), s(u"20000122221101"), s(u"Врач"));
    entry(s(u"2"), s(u"20000322149101"), s(u"Инженер"));
    ScriptedPrompts prompts;
    open();
    page(CalcM::PostDictionary);
    QTableView* list = box<QTableView>(u"dictionary2");
    EXPECT_FALSE(list->model()->flags(list->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    ASSERT_TRUE(list->model()->setData(list->model()->index(0, 1), s(u"Юрист")));
    // The corrected entry moves to its place in the order, and the list with it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box(u"entry_dlg_name")->text() == s(u"Юрист"); }));
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(dictionary()[0][s(u"name_f")].toString().trimmed(), s(u"Юрист"));
}

TEST_F(Classifier, APrintListsTheEntriesOfItsKindWithHeadingsOnEveryPage)
{
    for (int i = 0; i < 120; ++i)
        entry(s(u"1"), s(u"100002013111"), QStringLiteral("  Профессия %1").arg(i, 3, 10, QChar(u'0')));
    entry(s(u"2"), s(u"20000122221101"), s(u"Врач"));
    ScriptedPrompts prompts;
    open();
    page(CalcM::ProfessionDictionary);
    standOn(u"dictionary1", 5, 1);
    click(u"print1");
    // Not bound in the tests: the library says so once the print tables are filled.
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(box<QTableView>(u"dictionary1")->currentIndex().row(), 0);
    const QList<QVariantMap> printed = folder.rows(s(u"dbf_pr"));
    ASSERT_EQ(printed.size(), 120);
    EXPECT_EQ(printed[0][s(u"name_f")].toString().trimmed(), s(u"Профессия 000"));
    EXPECT_EQ(printed[119][s(u"cod_f")].toString().trimmed(), s(u"100002013111"));

    const QStringList pages = laidOut(s(u"Cod_Prep"));
    ASSERT_GT(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(s(u"Список выбранных профессий по ОКПДТР")));
    for (const QString& text : pages)
        EXPECT_TRUE(text.contains(s(u"Код Наименование"))) << text.toStdString();
    EXPECT_TRUE(pages.last().contains(s(u"Профессия 119")));

    page(CalcM::PostDictionary);
    click(u"print2");
    const QList<QVariantMap> posts = folder.rows(s(u"dbf_pr"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0][s(u"name_f")].toString().trimmed(), s(u"Врач"));
    const QStringList postPages = laidOut(s(u"Cod_Drep"));
    ASSERT_EQ(postPages.size(), 1);
    EXPECT_TRUE(postPages[0].contains(s(u"20000122221101 Врач")));
}

TEST_F(Classifier, AHeadingClickSaysWhatTheColumnShows)
{
    entry(s(u"1"), s(u"100002013111"), s(u"Дозиметрист"));
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge();
    open();
    page(CalcM::Posts);
    Q_EMIT box<QTableView>(u"posts")->horizontalHeader()->sectionClicked(0);
    page(CalcM::ProfessionDictionary);
    Q_EMIT box<QTableView>(u"dictionary1")->horizontalHeader()->sectionClicked(0);
    Q_EMIT box<QTableView>(u"dictionary1")->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{s(u"Grid Column:\tДолжность"), s(u"ControlSource:\tcod_dlg.name_f")},
                                  {s(u"Grid Column:\tКод"), s(u"ControlSource:\tdbf_pdv.cod_f")}}));
}

TEST_F(Classifier, OnlyTheCloseBoxAndTheExitCloseTheForm)
{
    ScriptedPrompts prompts;
    open();
    testing_support::pressKey(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Classifier, EveryInputHasAName)
{
    ScriptedPrompts prompts;
    open();
    EXPECT_EQ(testing_support::unnamedInputs(*form), QStringList());
}

TEST_F(Classifier, AMissingFileIsNamedAndTheFormDoesNotOpen)
{
    for (const char16_t* name : {u"cod_prf", u"cod_dlg", u"dbf_pdv"}) {
        shell_testing::ShellFolder bare;
        dbf::Table::remove(bare.file(s(name) + s(u".dbf")));
        kit::ReportLibrary reports(kit::ProgramFolder(bare.root()), [](const QStringList&) {});
        ScriptedPrompts prompts;
        prompts.acknowledge();
        Calc_m(bare.dbf(), reports);
        EXPECT_EQ(prompts.messages(), (QList<QStringList>{{s(u"Не найден файл"), s(u"dbf\\") + s(name) + s(u".dbf")}}));
    }
}

TEST_F(Classifier, AMissingClassifierIndexIsBuilt)
{
    const QString index = shared::Catalogue::indexFile(folder.dbf(), u"cod_dlg");
    QFile::remove(index);
    ScriptedPrompts prompts;
    whenModal([](QWidget* modal) {
        auto* calc = qobject_cast<CalcM*>(modal);
        ASSERT_NE(calc, nullptr);
        calc->leave();
    });
    Calc_m(folder.dbf(), library);
    EXPECT_TRUE(QFile::exists(index));
}

// The shipped part of the classifier, as a user meets it: names that share their
// first words are told apart by typing on.
TEST(ShippedClassifier, IsSearchedByTypingAndPutIntoTheDictionary)
{
    shell_testing::ShellFolder shipped;
    kit::ReportLibrary library(kit::ProgramFolder(shipped.root()), [](const QStringList&) {});
    ScriptedPrompts prompts;
    auto form = std::make_unique<CalcM>(shipped.dbf(), library);
    form->show();
    QLineEdit* search = child<QLineEdit>(form.get(), s(u"prf_search"));
    struct Case {
        const char16_t* typed;
        const char16_t* name;
        const char16_t* scodf;
    };
    for (const Case& c : {Case{u"аппаратчик в", u"Аппаратчик в производстве драгоценных металлов", u"3 0130 7 73 8122"},
                          Case{u"о", u"Аппаратчик восстановления гексафторида", u"3 0126 0 73 8159"}}) {
        typeText(search, s(c.typed));
        EXPECT_EQ(child<QLineEdit>(form.get(), s(u"prf_name"))->text(), s(c.name));
        EXPECT_EQ(form->scodf(), s(c.scodf));
    }
    form->pages()->setCurrentIndex(CalcM::Posts);
    typeText(child<QLineEdit>(form.get(), s(u"dlg_search")), s(u"инженер по х"));
    EXPECT_EQ(child<QLineEdit>(form.get(), s(u"dlg_name"))->text(), s(u"Инженер по хранению спецпродукции"));
    child<QPushButton>(form.get(), s(u"put_dlg"))->click();
    form->leave();
    const QList<QVariantMap> rows = shipped.rows(s(u"dbf_pdv"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][s(u"cod_f")].toString(), s(u"42786322149101"));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The shipped rows are the classifier's as printed: whatever part of it ships.
// Professions are numbered from 1 and posts from 2; the amendments go on from 3
// and 4.
TEST(ShippedClassifier, EveryRowIsAValidCodeOfItsKind)
{
    shell_testing::ShellFolder shipped;
    const shared::Catalogue catalogue(shipped.dbf(), QStringLiteral("f_tableD"));
    const auto digits = [](const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    struct Kind {
        const char16_t* table;
        QString firsts;
    };
    for (const Kind& kind : {Kind{u"cod_prf", s(u"13")}, Kind{u"cod_dlg", s(u"24")}}) {
        dbf::Table table = catalogue.openTable(kind.table);
        QSet<QString> codes;
        for (bool ok = table.first(); ok; ok = table.next()) {
            const QString cod = table.text(u"cod");
            const std::string where = (s(kind.table) + u' ' + cod).toStdString();
            EXPECT_TRUE(shared::T_CodPD(cod) && digits(cod)) << where;
            EXPECT_TRUE(kind.firsts.contains(cod.at(0))) << where;
            EXPECT_FALSE(codes.contains(cod)) << where;
            codes.insert(cod);
            const QString name = table.text(u"name_f");
            EXPECT_FALSE(name.trimmed().isEmpty()) << where;
            EXPECT_EQ(name.trimmed(), name.trimmed().simplified()) << where;
            const QString okz = table.text(u"c_okz");
            EXPECT_TRUE(okz.size() == 4 && digits(okz) && okz.toInt() > 0) << where;
            if (kind.firsts == u"24") {
                const QString cat = table.text(u"cat");
                EXPECT_TRUE(cat == u"1" || cat == u"2" || cat == u"3") << where;
            } else {
                EXPECT_TRUE(digits(table.trimmedText(u"c_etks"))) << where;
            }
        }
        EXPECT_FALSE(codes.isEmpty()) << s(kind.table).toStdString();
    }
}

} // namespace
} // namespace territorial::test
