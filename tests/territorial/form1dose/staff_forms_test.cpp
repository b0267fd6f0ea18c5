#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/form1dose/calc_m.h"
#include "territorial/form1dose/pers_br.h"
#include "territorial/form1dose/pers_ed.h"
#include "territorial/form1dose/pers_irr.h"

#include "dbf/table.h"
#include "kit/date_box.h"
#include "kit/first_show.h"
#include "kit/program_folder.h"
#include "kit/report_library.h"
#include "kit/row_grid.h"
#include "kit/table_model.h"
#include "shared/catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::focusOn;
using testing_support::ScriptedPrompts;
using testing_support::typeText;
using testing_support::whenModal;

const QString cod = QStringLiteral("05bXWcp00001");
const QString validNumber = QStringLiteral("11223344595");

// The lines of every box shown, messages and questions alike.
QList<QStringList> allShown(const ScriptedPrompts& prompts)
{
    QList<QStringList> lines;
    for (const ScriptedPrompts::Shown& shown : prompts.shown())
        lines.append(shown.lines);
    return lines;
}

class Staff : public WorkingPassport {
protected:
    void SetUp() override { state.idate = QDate(2008, 1, 15); }

    void member(const QString& num, const QString& name, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("year"), state.gnyearw);
        extra.insert(QStringLiteral("cod"), state.gccodpr);
        extra.insert(QStringLiteral("num"), num);
        extra.insert(QStringLiteral("name"), name);
        append(QStringLiteral("person"), extra);
    }
    void profession(const QString& num)
    {
        append(QStringLiteral("pers_1"),
               {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), state.gccodpr}, {QStringLiteral("num"), num}});
    }
    QStringList column(const QString& table, const QString& field) const
    {
        QStringList values;
        for (const QVariantMap& row : folder.rows(table))
            values.append(row.value(field).toString().trimmed());
        return values;
    }
    dbf::Table open(QStringView table) const { return shared::Catalogue(folder.dbf(), QStringLiteral("f_tableD")).openTable(table); }
    static void click(const QWidget* form, const char* name)
    {
        child<QPushButton>(form, QString::fromLatin1(name))->click();
    }
};

TEST_F(Staff, AMemberLeftUnfinishedIsDeletedByTheEditorsQuestion)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("Петров Петр"));
    ScriptedPrompts prompts;
    prompts.answer(true);
    PersBr list(state, folder.dbf(), StaffLayout::Current, nullptr);
    list.show();
    bool sawEditor = false;
    whenModal([&](QWidget* editor) {
        sawEditor = true;
        EXPECT_TRUE(child<QLineEdit>(editor, QStringLiteral("name"))->text().isEmpty());
        click(editor, "exit");
    });
    click(&list, "add");
    EXPECT_TRUE(sawEditor);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().at(0).lines,
              (QStringList{QStringLiteral("Не введена(ы) графа(ы) \"ФАМИЛИЯ И.О.\" или \"Стр. номер ГПС\" или \"Дата рожд.\""),
                           QString(), QStringLiteral("           УДАЛИТЬ ИНФОРМАЦИЮ?")}));
    EXPECT_EQ(column(QStringLiteral("person"), QStringLiteral("num")), QStringList{QStringLiteral("00001")});
    EXPECT_TRUE(column(QStringLiteral("pers_1"), QStringLiteral("num")).isEmpty());
    EXPECT_EQ(child<QLineEdit>(&list, QStringLiteral("num_recf1"))->text(), QStringLiteral("1"));
}

TEST_F(Staff, DeletingAMemberTakesHisRowsWithHimInBothLayouts)
{
    for (StaffLayout layout : {StaffLayout::Current, StaffLayout::Earlier}) {
        SCOPED_TRACE(layout == StaffLayout::Current ? "current" : "earlier");
        shell_testing::ShellFolder fresh;
        std::swap(folder, fresh);
        work(cod);
        addTable(QStringLiteral("pers_ekv"), QStringLiteral("year+cod+num"),
                 {{QStringLiteral("year"), 'C', 4}, {QStringLiteral("cod"), 'C', 12}, {QStringLiteral("num"), 'C', 5},
                  {QStringLiteral("d_ekv11"), 'N', 9, 3}});
        member(QStringLiteral("00001"), QStringLiteral("Алексеев Иван"));
        member(QStringLiteral("00002"), QStringLiteral("Борисов Олег"));
        profession(QStringLiteral("00001"));
        profession(QStringLiteral("00002"));
        append(QStringLiteral("pers_ekv"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                            {QStringLiteral("num"), QStringLiteral("00002")}, {QStringLiteral("d_ekv11"), 4.5}});
        ScriptedPrompts prompts;
        prompts.answer(true);
        PersBr list(state, folder.dbf(), layout, nullptr);
        list.show();
        QTableView* grid = list.grid();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        click(&list, "delete");
        EXPECT_EQ(allShown(prompts), QList<QStringList>{{QStringLiteral("Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")}});
        EXPECT_EQ(grid->currentIndex().row(), 0);
        EXPECT_EQ(column(QStringLiteral("person"), QStringLiteral("num")), QStringList{QStringLiteral("00001")});
        EXPECT_EQ(column(QStringLiteral("pers_1"), QStringLiteral("num")), QStringList{QStringLiteral("00001")});
        EXPECT_TRUE(column(QStringLiteral("pers_ekv"), QStringLiteral("num")).isEmpty());
        EXPECT_EQ(child<QLineEdit>(&list, QStringLiteral("num_recf1"))->text(), QStringLiteral("1"));
    }
}

TEST_F(Staff, TheListStaysOpenOnAnEmptyNameUnlessThePassportIsArchived)
{
    for (bool archived : {false, true}) {
        SCOPED_TRACE(archived ? "archived" : "editable");
        shell_testing::ShellFolder fresh;
        std::swap(folder, fresh);
        work(cod, archived);
        member(QStringLiteral("00001"), QStringLiteral("Яковлев Петр"));
        member(QStringLiteral("00002"), QString());
        ScriptedPrompts prompts;
        if (!archived)
            prompts.acknowledge();
        PersBr list(state, folder.dbf(), StaffLayout::Current, nullptr);
        list.show();
        QTableView* grid = list.grid();
        grid->setCurrentIndex(grid->model()->index(1, 0));
        auto* edit = child<QPushButton>(&list, QStringLiteral("edit"));
        EXPECT_EQ(edit->text(), archived ? QStringLiteral("Просмотр") : QStringLiteral("Редакция"));
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_EQ(child<QPushButton>(&list, QStringLiteral("add"))->isEnabled(), !archived);
        EXPECT_EQ(child<QPushButton>(&list, QStringLiteral("delete"))->isEnabled(), !archived);
        EXPECT_EQ(bool(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable), !archived);
        click(&list, "exit");
        EXPECT_EQ(list.isVisible(), !archived);
        if (!archived) {
            EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Не заполнено поле в таблице!")}});
            EXPECT_EQ(grid->currentIndex().row(), 0);
        }
    }
}

TEST_F(Staff, TheInsuranceCheckListsTheWrongNumbers)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("Алексеев Иван"), {{QStringLiteral("num_ins"), QStringLiteral("112-233-445 95")}});
    member(QStringLiteral("00002"), QStringLiteral("Борисов Олег"), {{QStringLiteral("num_ins"), QStringLiteral("123")}});
    ScriptedPrompts prompts;
    prompts.answer(false);
    PersBr list(state, folder.dbf(), StaffLayout::Current, nullptr);
    list.show();
    click(&list, "check");
    EXPECT_EQ(allShown(prompts), (QList<QStringList>{{QStringLiteral("Информация протестирована!"), QString(),
                                                      QStringLiteral("Показать ОШИБКИ?")}}));
    const QList<QVariantMap> errors = folder.rows(QStringLiteral("pers_err"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].value(QStringLiteral("num_ins")).toString().trimmed(), QStringLiteral("123"));
    EXPECT_EQ(errors[0].value(QStringLiteral("name")).toString().trimmed(), QStringLiteral("Борисов Олег"));
    EXPECT_EQ(errors[0].value(QStringLiteral("nom")).toString(), QStringLiteral("     1"));
    EXPECT_EQ(errors[0].value(QStringLiteral("year")).toString(), QStringLiteral("2007"));
}

class Editor : public Staff {
protected:
    void open(StaffLayout layout = StaffLayout::Current, int n_gr_ext = 0)
    {
        person_ = Staff::open(u"person");
        pers_1_ = Staff::open(u"pers_1");
        pdv_ = Staff::open(u"dbf_pdv");
        person_.first();
        pers_1_.first();
        form_ = std::make_unique<PersEd>(state, PersEd::Tables{person_, &pers_1_, &pdv_, folder.dbf()}, layout, n_gr_ext, 0);
        form_->show();
    }
    template <typename T = QLineEdit>
    T* box(const char* name) const
    {
        return child<T>(form_.get(), QString::fromLatin1(name));
    }
    void enter(QWidget* box, const QString& text, QWidget* next) { testing_support::enterText(box, text, next); }

    dbf::Table person_;
    dbf::Table pers_1_;
    dbf::Table pdv_;
    std::unique_ptr<PersEd> form_;
};

TEST_F(Editor, NameDateAndNumberAreCheckedWhenTheirBoxesAreLeft)
{
    work(cod);
    member(QStringLiteral("00001"), QString(), {{QStringLiteral("vid_ii"), QStringLiteral("1")}});
    profession(QStringLiteral("00001"));
    ScriptedPrompts prompts;
    open();
    QWidget* codF = box("cod_f");
    enter(box("name"), QStringLiteral("  петров   иван "), codF);
    EXPECT_EQ(person_.trimmedText(u"name"), QStringLiteral("Петров Иван"));

    // Refused: the box keeps the focus and the box just entered is not checked.
    prompts.acknowledge();
    enter(box("name"), QStringLiteral("Петров И."), box<kit::DateBox>("date_bd"));
    EXPECT_EQ(QApplication::focusWidget(), box("name"));
    EXPECT_EQ(prompts.messages().last(), QStringList{QStringLiteral("Необходимо ввести ФИО полностью без точек!")});
    enter(box("name"), QStringLiteral("петров иван"), codF);
    EXPECT_EQ(QApplication::focusWidget(), codF);

    prompts.acknowledge();
    enter(box<kit::DateBox>("date_bd"), QStringLiteral("01012000"), codF);
    EXPECT_EQ(prompts.messages().last(),
              (QStringList{QStringLiteral("Работнику меньше 18 лет!"), QString(), QStringLiteral("    РАЗБЕРИТЕСЬ!")}));
    EXPECT_TRUE(person_.date(u"date_bd").isNull());
    prompts.answer(true);
    enter(box<kit::DateBox>("date_bd"), QStringLiteral("01011930"), codF);
    EXPECT_EQ(allShown(prompts).last().first(), QStringLiteral("Работнику больше 70 лет!"));
    EXPECT_EQ(person_.date(u"date_bd"), QDate(1930, 1, 1));

    enter(box("num_ins"), validNumber, codF);
    EXPECT_EQ(person_.trimmedText(u"num_ins"), QStringLiteral("112-233-445-95"));
    prompts.acknowledge();
    enter(box("num_ins"), QStringLiteral("12345"), codF);
    EXPECT_EQ(prompts.messages().last(),
              (QStringList{QStringLiteral("НЕПРАВИЛЬНЫЙ номер ГПС!"), QString(), QStringLiteral("Проверьте   информацию!")}));
    EXPECT_EQ(person_.trimmedText(u"num_ins"), QStringLiteral("12345"));
    EXPECT_EQ(QApplication::focusWidget(), codF);
}

TEST_F(Editor, BothLayoutsHaveOneExitCaption)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"));
    profession(QStringLiteral("00001"));
    for (StaffLayout layout : {StaffLayout::Current, StaffLayout::Earlier}) {
        open(layout);
        EXPECT_EQ(child<QPushButton>(form_.get(), QStringLiteral("exit"))->text(), QStringLiteral("В   ы   &х   о   д"));
        form_.reset();
    }
}

TEST_F(Editor, AGroupAboveThePassportsCountIsSetBack)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"));
    profession(QStringLiteral("00001"));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    open(StaffLayout::Current, 0);
    auto* spin = box<QSpinBox>("ext_gr");
    focusOn(spin);
    spin->setValue(3);
    focusOn(box("cod_f"));
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Задано число групп внешнего облучения   0")}});
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(person_.number(u"ext_gr"), 0);
}

TEST_F(Editor, TheExitStoresTheChoices)
{
    work(cod);
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"),
           {{QStringLiteral("date_bd"), QDate(1970, 5, 5)}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445-95")},
            {QStringLiteral("vid_ii"), QStringLiteral("2")}, {QStringLiteral("status"), QStringLiteral("9")},
            {QStringLiteral("ext_gr"), 2}});
    profession(QStringLiteral("00001"));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    open();
    EXPECT_EQ(box<QComboBox>("sex")->currentText(), QStringLiteral("жен."));
    EXPECT_EQ(box<QComboBox>("group")->currentText(), QStringLiteral("гр. Б"));
    box<QCheckBox>("vid2")->setChecked(false);
    click(form_.get(), "exit");
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Не указан [Вид ИИ]")}});
    EXPECT_TRUE(form_->isVisible());

    box<QCheckBox>("vid4")->setChecked(true);
    box<QCheckBox>("vid1")->setChecked(true);
    box<QCheckBox>("idk_ext")->click();
    EXPECT_FALSE(box<QSpinBox>("ext_gr")->isVisible());
    click(form_.get(), "exit");
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(person_.trimmedText(u"vid_ii"), QStringLiteral("14"));
    EXPECT_EQ(person_.trimmedText(u"status"), QStringLiteral("0"));
    EXPECT_EQ(person_.trimmedText(u"sex"), QStringLiteral("2"));
    EXPECT_EQ(person_.trimmedText(u"group"), QStringLiteral("2"));
    EXPECT_TRUE(person_.logical(u"idk_ext"));
    EXPECT_EQ(person_.number(u"ext_gr"), 0);
}

TEST_F(Editor, TheDictionaryGivesTheProfession)
{
    work(cod);
    state.gcwhat = QStringLiteral("q");
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"));
    profession(QStringLiteral("00001"));
    append(QStringLiteral("dbf_pdv"), {{QStringLiteral("typ"), QStringLiteral("2")}, {QStringLiteral("cod_f"), QStringLiteral("2123456789012")},
                                       {QStringLiteral("name_f"), QStringLiteral("  Инженер ")}});
    ScriptedPrompts prompts;
    open();
    auto* search = box<QPushButton>("search");
    EXPECT_TRUE(search->isVisible());
    search->click();
    click(form_.get(), "take");
    EXPECT_EQ(pers_1_.trimmedText(u"cod_f"), QStringLiteral("21234567890"));
    EXPECT_EQ(pers_1_.trimmedText(u"name_f"), QStringLiteral("Инженер"));
    EXPECT_EQ(box("cod_f")->text(), QStringLiteral("21234567890"));
}

TEST_F(Editor, APostPutInByTheClassifierBecomesTheProfession)
{
    work(cod);
    state.gcwhat = QStringLiteral("q");
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"));
    profession(QStringLiteral("00001"));
    append(QStringLiteral("cod_dlg"), {{QStringLiteral("cod"), QStringLiteral("200002")},
                                       {QStringLiteral("name_f"), QStringLiteral("Врач-рентгенолог")},
                                       {QStringLiteral("cat"), QStringLiteral("2")}, {QStringLiteral("c_okz"), QStringLiteral("2221")}});
    ScriptedPrompts prompts;
    {
        kit::ReportLibrary reports(kit::ProgramFolder(folder.root()), [](const QStringList&) {});
        CalcM classifier(folder.dbf(), reports);
        classifier.show();
        classifier.pages()->setCurrentIndex(CalcM::Posts);
        child<QComboBox>(&classifier, QStringLiteral("derivative"))->setCurrentText(QStringLiteral("Старший"));
        child<QPushButton>(&classifier, QStringLiteral("put_dlg"))->click();
        classifier.leave();
    }
    open();
    box<QPushButton>("search")->click();
    click(form_.get(), "take");
    // The classifier's part of the code: the choices of the dictionary are cut off.
    EXPECT_EQ(pers_1_.trimmedText(u"cod_f"), QStringLiteral("20000222221"));
    EXPECT_EQ(pers_1_.trimmedText(u"name_f"), QStringLiteral("Врач-рентгенолог"));
}

TEST_F(Editor, TheEarlierLayoutRecordsTheOccupationOfMedicalStaff)
{
    work(QStringLiteral("05bXWmp00001"));
    member(QStringLiteral("00001"), QStringLiteral("Петров Иван"),
           {{QStringLiteral("date_bd"), QDate(1970, 5, 5)}, {QStringLiteral("num_ins"), QStringLiteral("12")},
            {QStringLiteral("vid_ii"), QStringLiteral("1")}});
    ScriptedPrompts prompts;
    open(StaffLayout::Earlier);
    EXPECT_EQ(box<QComboBox>("prof")->currentText(), QStringLiteral("нет данных"));
    // No second warning of the wrong number at the exit.
    click(form_.get(), "exit");
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(person_.trimmedText(u"prof"), QStringLiteral("5"));
}

TEST_F(Staff, TheHubOpensTheStaffListOfThePassportsLayout)
{
    work(cod);
    state.new_f = true;
    ScriptedPrompts prompts;
    PersIrr hub(state, folder.dbf(), nullptr);
    hub.show();
    bool sawList = false;
    whenModal([&](QWidget* list) {
        sawList = true;
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Список персонала"));
        EXPECT_NE(list->findChild<QPushButton*>(QStringLiteral("exit"))->toolTip(), QString());
        click(list, "exit");
    });
    click(&hub, "pers_br");
    EXPECT_TRUE(sawList);
    EXPECT_TRUE(hub.isVisible());
}

// The staff list, the individual doses and the annual doses run with the
// program's status bar off and put it back; the annual doses' review opens wide
// enough for a long name and its three doses.
TEST_F(Staff, TheLongStepsSwitchTheStatusBarOffMeanwhile)
{
    work(cod);
    state.new_f = true;
    member(QStringLiteral("00001"), QStringLiteral("Константинопольский Александр Владиславович"),
           {{QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 1.25}});
    profession(QStringLiteral("00001"));
    QMainWindow window;
    QStatusBar* bar = window.statusBar();
    window.show();
    ASSERT_TRUE(bar->isVisible());
    PersIrr hub(state, folder.dbf(), nullptr, bar);
    hub.show();
    for (const char* step : {"pers_br", "idk_ext", "cal_dose"}) {
        SCOPED_TRACE(step);
        ScriptedPrompts prompts;
        if (std::string_view(step) == "cal_dose")
            prompts.answer(false); // no recalculation of the annual doses
        bool barShown = true;
        bool opened = false;
        whenModal([&](QWidget* form) {
            opened = true;
            barShown = bar->isVisible();
            if (auto* grid = form->findChild<kit::RowGrid*>(QStringLiteral("doses"))) {
                EXPECT_LE(kit::wholeColumnsWidth(grid), grid->width());
            }
            click(form, "exit");
        });
        click(&hub, step);
        EXPECT_TRUE(opened);
        EXPECT_FALSE(barShown);
        EXPECT_TRUE(bar->isVisible());
    }
}

} // namespace
} // namespace territorial::test
