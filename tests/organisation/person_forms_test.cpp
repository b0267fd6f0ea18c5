#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/catalogue.h"
#include "organisation/edt_br12.h"
#include "organisation/person_kind.h"
#include "organisation/prs_br.h"
#include "organisation/prs_edt.h"
#include "organisation/state.h"

#include "dbf/table.h"
#include "kit/date_box.h"
#include "kit/report_library.h"
#include "kit/table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using org_testing::OrgFolder;
using organisation::PersonKind;
using testing_support::child;
using testing_support::focusOn;
using testing_support::ScriptedPrompts;
using testing_support::typeText;
using testing_support::whenModal;

const QString year = QStringLiteral("2008");
const QString cod = QStringLiteral("781iQmp00001");
const QString validNumber = QStringLiteral("11223344595");

struct Kind {
    const char* name;
    const PersonKind& (*kind)();
};
const Kind bothKinds[] = {{"staff", &organisation::staffKind}, {"citizens", &organisation::citizenKind}};

class Persons : public ::testing::Test {
protected:
    Persons()
    {
        state.gnyearw = year;
        state.gccodpr = cod;
        state.gcstrf = year + cod;
        state.glyeare = true;
        state.idate = QDate(2008, 6, 1);
        state.name_w1 = QStringLiteral("Завод      2008 год");
    }
    void person(const PersonKind& kind, const char* num, const QString& name, QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("num"), QString::fromLatin1(num));
        more.insert(QStringLiteral("name"), name);
        f.append(kind.table, org_testing::row(year, cod, more));
    }
    void profession(const char* num, const QString& code = {}, const QString& name = {}) const
    {
        f.append(QStringLiteral("pers_1"), org_testing::row(year, cod, {{QStringLiteral("num"), QString::fromLatin1(num)},
                                                                          {QStringLiteral("cod_f"), code},
                                                                          {QStringLiteral("name_f"), name}}));
    }
    QStringList column(const QString& table, const char* field) const
    {
        QStringList values;
        for (const QVariantMap& r : f.rows(table))
            values.append(r.value(QString::fromLatin1(field)).toString().trimmed());
        return values;
    }
    // Runs the test once for the staff and once for the citizens, each on a folder of its own.
    template <typename Test>
    void forEachKind(Test test)
    {
        for (const Kind& k : bothKinds) {
            SCOPED_TRACE(k.name);
            OrgFolder fresh;
            std::swap(f, fresh);
            test(k.kind());
        }
    }
    static void click(const QWidget* form, const char* name) { child<QPushButton>(form, QString::fromLatin1(name))->click(); }
    static QString count(const QWidget* list) { return child<QLineEdit>(list, QStringLiteral("num_recf1"))->text(); }

    OrgFolder f;
    organisation::State state;
};

// The list.

TEST_F(Persons, AddingNumbersFromOneGivesAFreedHighestNumberAgainAndOpensTheEditorOnTheDefaults)
{
    forEachKind([&](const PersonKind& kind) {
        person(kind, "00001", QStringLiteral("Андреев Петр"));
        person(kind, "00002", QStringLiteral("Борисов Иван"));
        person(kind, "00003", QStringLiteral("Васильев Олег"));
        ScriptedPrompts prompts;
        prompts.answer(true).answer(false);
        organisation::PrsBr list(state, f.dbf(), kind);
        list.show();
        EXPECT_EQ(count(&list), QStringLiteral("3"));
        list.grid()->setCurrentIndex(list.grid()->model()->index(2, 0));
        click(&list, "delete");
        EXPECT_EQ(count(&list), QStringLiteral("2"));
        QString shownName = QStringLiteral("?");
        QString exposure;
        whenModal([&](QWidget* editor) {
            shownName = child<QLineEdit>(editor, QStringLiteral("name"))->text();
            if (kind.documents)
                exposure = child<QRadioButton>(editor, QStringLiteral("vid_o2"))->isChecked() ? QStringLiteral("П") : QString();
            click(editor, "exit"); // unfinished, and kept on the No
        });
        click(&list, "add");
        EXPECT_TRUE(shownName.isEmpty());
        const QList<QVariantMap> rows = f.rows(kind.table);
        ASSERT_EQ(rows.size(), 3);
        const QVariantMap& added = rows[2];
        EXPECT_EQ(added.value(QStringLiteral("num")).toString(), QStringLiteral("00003"));
        for (const char* field : {"sex", "status", "vid_ii", "group"})
            EXPECT_EQ(added.value(QString::fromLatin1(field)).toString().trimmed(), QStringLiteral("1")) << field;
        if (kind.documents) {
            EXPECT_EQ(exposure, QStringLiteral("П")); // a new row's "1" is no emergency
            EXPECT_EQ(added.value(QStringLiteral("vid_o")).toString(), QStringLiteral("1"));
            EXPECT_EQ(added.value(QStringLiteral("doc")).toString(), QStringLiteral("G"));
            EXPECT_EQ(added.value(QStringLiteral("n_o")).toInt(), 1);
        }
        EXPECT_EQ(count(&list), QStringLiteral("3"));
        EXPECT_FALSE(prompts.pending());
    });
}

TEST_F(Persons, TheFirstPersonIsNumberedOneAndAStaffMemberGetsHisProfessionRow)
{
    ScriptedPrompts prompts;
    prompts.answer(false);
    organisation::PrsBr list(state, f.dbf(), organisation::staffKind());
    list.show();
    EXPECT_FALSE(child<QPushButton>(&list, QStringLiteral("edit"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&list, QStringLiteral("delete"))->isEnabled());
    whenModal([](QWidget* editor) { click(editor, "exit"); }); // No: the unfinished row stays
    click(&list, "add");
    EXPECT_EQ(column(QStringLiteral("person"), "num"), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(column(QStringLiteral("pers_1"), "num"), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(count(&list), QStringLiteral("1"));
    EXPECT_TRUE(child<QPushButton>(&list, QStringLiteral("edit"))->isEnabled());
}

TEST_F(Persons, DeletingAStaffMemberTakesHisProfessionAndLeavesHisPeriodRows)
{
    const PersonKind& staff = organisation::staffKind();
    person(staff, "00001", QStringLiteral("Андреев Петр"));
    person(staff, "00002", QStringLiteral("Борисов Иван"));
    profession("00001");
    profession("00002");
    f.append(QStringLiteral("idk_ext"), org_testing::row(year, cod, {{QStringLiteral("num"), QStringLiteral("00002")},
                                                                      {QStringLiteral("dose1"), 1.5}}));
    ScriptedPrompts prompts;
    prompts.answer(false).answer(true);
    organisation::PrsBr list(state, f.dbf(), staff);
    list.show();
    QTableView* grid = list.grid();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click(&list, "delete");
    EXPECT_EQ(column(QStringLiteral("person"), "num").size(), 2);
    click(&list, "delete");
    EXPECT_EQ(prompts.shown().at(1).lines, QStringList{QStringLiteral("Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")});
    EXPECT_EQ(grid->currentIndex().row(), 0); // the last row went: the one before it
    EXPECT_EQ(column(QStringLiteral("person"), "num"), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(column(QStringLiteral("pers_1"), "num"), QStringList{QStringLiteral("00001")});
    EXPECT_EQ(column(QStringLiteral("idk_ext"), "num"), QStringList{QStringLiteral("00002")});
    EXPECT_EQ(count(&list), QStringLiteral("1"));
}

TEST_F(Persons, TheExitStaysOnANamelessRowWhereTheGridTakesNames)
{
    const struct {
        const Kind& kind;
        bool archived;
        bool staysOpen;
    } cases[] = {
        {bothKinds[0], false, true},
        {bothKinds[0], true, false}, // no box could take the name
        {bothKinds[1], false, true},
        {bothKinds[1], true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + (c.archived ? " archived" : " editable"));
        OrgFolder fresh;
        std::swap(f, fresh);
        state.glyeare = !c.archived;
        const PersonKind& kind = c.kind.kind();
        person(kind, "00001", QStringLiteral("Андреев Петр"));
        person(kind, "00002", QString());
        ScriptedPrompts prompts;
        if (c.staysOpen)
            prompts.acknowledge();
        organisation::PrsBr list(state, f.dbf(), kind);
        list.show();
        const QModelIndex cell = list.grid()->model()->index(0, 0);
        EXPECT_EQ(bool(list.grid()->model()->flags(cell) & Qt::ItemIsEditable), !c.archived || kind.gridTypedWhenArchived);
        EXPECT_EQ(child<QPushButton>(&list, QStringLiteral("add"))->isEnabled(), !c.archived);
        EXPECT_EQ(child<QPushButton>(&list, QStringLiteral("delete"))->isEnabled(), !c.archived);
        EXPECT_TRUE(child<QPushButton>(&list, QStringLiteral("edit"))->isEnabled());
        click(&list, "exit");
        EXPECT_EQ(list.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Не заполнено поле в таблице!")}});
            EXPECT_EQ(list.grid()->currentIndex().row(), 0); // the nameless row sorts first
            // A name typed in the cell is stored as typed.
            list.grid()->model()->setData(list.grid()->currentIndex(), QStringLiteral("яковлев"));
            click(&list, "exit");
            EXPECT_FALSE(list.isVisible());
            EXPECT_TRUE(column(kind.table, "name").contains(QStringLiteral("яковлев")));
        }
    }
}

TEST_F(Persons, OpeningTheEditorGivesAStaffMemberWithoutProfessionHisRowOnAnArchivedYearToo)
{
    state.glyeare = false;
    person(organisation::staffKind(), "00001", QStringLiteral("Андреев Петр"), {{QStringLiteral("d_ext"), 2.5}});
    ScriptedPrompts prompts;
    organisation::PrsBr list(state, f.dbf(), organisation::staffKind());
    list.show();
    QStringList disabled;
    whenModal([&](QWidget* editor) {
        for (QWidget* w : editor->findChildren<QWidget*>())
            if (!w->isEnabled() && !w->objectName().isEmpty())
                disabled.append(w->objectName());
        click(editor, "exit");
    });
    click(&list, "edit");
    EXPECT_EQ(column(QStringLiteral("pers_1"), "num"), QStringList{QStringLiteral("00001")});
    for (const char* name : {"name", "date_bd", "num_ins", "cod_f", "name_f", "sex", "group", "status1", "vid1", "idk_ext",
                             "ext_gr", "idk_int", "int_gr"})
        EXPECT_TRUE(disabled.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(f.rows(QStringLiteral("person")).value(0).value(QStringLiteral("d_ext")).toDouble(), 2.5);
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(Persons, OnAnArchivedYearEitherEditorOpensReadOnlyAndWritesNothing)
{
    forEachKind([&](const PersonKind& kind) {
        state.glyeare = false;
        // Incomplete on purpose: an editable exit would ask about it.
        person(kind, "00001", QStringLiteral("петров иван"), {{QStringLiteral("vid_ii"), QString()}, {QStringLiteral("d_ext"), 2.5}});
        if (kind.professions)
            profession("00001");
        const auto bytes = [&] {
            QStringList files = {kind.table};
            if (kind.professions)
                files << QStringLiteral("pers_1");
            QList<QByteArray> all;
            for (const QString& t : files) {
                QFile file(f.file(t + QStringLiteral(".dbf")));
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                all.append(file.readAll());
            }
            return all;
        };
        const QList<QByteArray> before = bytes();
        ScriptedPrompts prompts;
        organisation::PrsBr list(state, f.dbf(), kind);
        list.show();
        QStringList enabled;
        whenModal([&](QWidget* editor) {
            for (QWidget* w : editor->findChildren<QWidget*>())
                if (w->isEnabled() && !w->objectName().isEmpty()
                    && (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)
                        || qobject_cast<QSpinBox*>(w) || qobject_cast<QAbstractButton*>(w)))
                    enabled.append(w->objectName());
            focusOn(child<QLineEdit>(editor, QStringLiteral("name")));
            click(editor, "exit");
        });
        click(&list, "edit");
        enabled.sort();
        // The heading line is read-only; the exit only closes.
        EXPECT_EQ(enabled, (QStringList{QStringLiteral("exit"), QStringLiteral("name_w1")}));
        EXPECT_TRUE(prompts.shown().isEmpty());
        EXPECT_EQ(bytes(), before);
    });
}

TEST_F(Persons, WhenNumber99999IsTakenAddingSaysSoAndAddsNothing)
{
    forEachKind([&](const PersonKind& kind) {
        person(kind, "99999", QStringLiteral("Андреев Петр"));
        ScriptedPrompts prompts;
        prompts.acknowledge();
        organisation::PrsBr list(state, f.dbf(), kind);
        list.show();
        click(&list, "add");
        EXPECT_EQ(prompts.messages(), QList<QStringList>{{kind.numbersTaken}});
        EXPECT_EQ(column(kind.table, "num"), QStringList{QStringLiteral("99999")});
        EXPECT_TRUE(f.rows(QStringLiteral("pers_1")).isEmpty());
        EXPECT_EQ(count(&list), QStringLiteral("1"));
    });
}

// The editor.

class Editor : public Persons {
protected:
    void open(const PersonKind& kind)
    {
        if (kind.professions && f.rows(QStringLiteral("pers_1")).isEmpty())
            profession("00001");
        const shared::Catalogue catalogue = organisation::catalogueOf(f.dbf());
        person_ = catalogue.openTable(kind.table);
        person_.first();
        if (kind.professions) {
            pers_1_ = catalogue.openTable(u"pers_1");
            pers_1_.first();
        }
        form_ = std::make_unique<organisation::PrsEdt>(state, person_, kind.professions ? &pers_1_ : nullptr, kind);
        form_->show();
    }
    template <typename T = QLineEdit>
    T* box(const char* name) const
    {
        return child<T>(form_.get(), QString::fromLatin1(name));
    }
    void enter(QWidget* into, const QString& text, QWidget* next) { testing_support::enterText(into, text, next); }
    void close()
    {
        form_.reset();
        person_.close();
        pers_1_.close();
    }

    dbf::Table person_;
    dbf::Table pers_1_;
    std::unique_ptr<organisation::PrsEdt> form_;
};

TEST_F(Editor, ANameIsNormalisedWhenLeftAndADotIsWarnedAboutOrRefused)
{
    const struct {
        const char* typed;
        const char* stored;
    } names[] = {
        {"иванов  иван-петр  сидорович", "Иванов Иван-петр Сидорович"},
        {"ПЕТРОВ ПЁТР", "Петров ПЁтр"},
        {"Ivanov", "Ivanov"},
        {"анна-МАРИЯ ёлкина", "Анна-мария ёлкина"},
        {"  сидоров   ИВАН ", "Сидоров Иван"},
    };
    forEachKind([&](const PersonKind& kind) {
        person(kind, "00001", QString());
        ScriptedPrompts prompts;
        open(kind);
        QWidget* other = box<kit::DateBox>("date_bd");
        for (const auto& n : names) {
            enter(box("name"), QString::fromUtf8(n.typed), other);
            EXPECT_EQ(person_.trimmedText(u"name"), QString::fromUtf8(n.stored)) << n.typed;
            EXPECT_EQ(box("name")->text(), QString::fromUtf8(n.stored));
        }
        prompts.acknowledge();
        enter(box("name"), QStringLiteral("петров и. и."), other);
        EXPECT_EQ(prompts.messages().last(), QStringList{kind.dotInName});
        if (kind.dotRefused) {
            EXPECT_EQ(QApplication::focusWidget(), box("name"));
            EXPECT_EQ(person_.trimmedText(u"name"), QStringLiteral("Сидоров Иван"));
            prompts.acknowledge();
            click(form_.get(), "exit"); // not even the exit leaves it
            EXPECT_TRUE(form_->isVisible());
            EXPECT_EQ(prompts.messages().size(), 2);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), other);
            EXPECT_EQ(person_.trimmedText(u"name"), QStringLiteral("Петров И. И."));
        }
        EXPECT_FALSE(prompts.pending());
        close();
    });
}

TEST_F(Editor, ANameTypedAndNotLeftIsCheckedAndStoredByTheExit)
{
    forEachKind([&](const PersonKind& kind) {
        person(kind, "00001", QStringLiteral("Петров Иван"),
               {{QStringLiteral("date_bd"), QDate(1970, 5, 5)}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445-95")},
                {QStringLiteral("vid_ii"), QStringLiteral("1")}});
        if (kind.professions)
            profession("00001", QStringLiteral("123450"), QStringLiteral("Инженер"));
        ScriptedPrompts prompts;
        open(kind);
        focusOn(box("name"));
        box("name")->clear();
        typeText(box("name"), QStringLiteral("сидоров  олег"));
        click(form_.get(), "exit");
        EXPECT_FALSE(form_->isVisible());
        EXPECT_EQ(person_.trimmedText(u"name"), QStringLiteral("Сидоров Олег"));
        EXPECT_TRUE(prompts.shown().isEmpty());
        close();
    });
}

TEST_F(Editor, AgeWarningsComeInTheOrderOfEachKindAndKeepTheDate)
{
    const QDate idate = state.idate;
    const auto staffSays = [](const char* text) {
        return QStringList{QString::fromUtf8(text), QString(), QStringLiteral("    РАЗБЕРИТЕСЬ!")};
    };
    const auto citizenSays = [](const char* text) { return QStringList{QString::fromUtf8(text)}; };
    const struct {
        const Kind& kind;
        QStringList under18;
        QList<QStringList> over90;
    } cases[] = {
        {bothKinds[0], staffSays("Работнику меньше 18 лет!"),
         {staffSays("Работнику больше 90 лет!"), staffSays("Работнику больше 70 лет!")}},
        {bothKinds[1], citizenSays("Человеку меньше 18 лет!"),
         {citizenSays("Человеку больше 70 лет!"), citizenSays("Человеку больше 90 лет!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        const PersonKind& kind = c.kind.kind();
        person(kind, "00001", QStringLiteral("Петров Иван"));
        ScriptedPrompts prompts;
        open(kind);
        QWidget* other = box("name");
        const auto typeDate = [&](const QDate& d) {
            enter(box<kit::DateBox>("date_bd"), d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(), other);
        };
        typeDate(idate.addDays(-6574));
        typeDate(QDate());
        EXPECT_TRUE(prompts.shown().isEmpty());
        prompts.acknowledge();
        typeDate(idate.addDays(-6573));
        EXPECT_EQ(prompts.messages(), QList<QStringList>{c.under18});
        EXPECT_EQ(person_.date(u"date_bd"), idate.addDays(-6573));
        prompts.acknowledge().acknowledge();
        typeDate(idate.addDays(-32873));
        EXPECT_EQ(prompts.messages().mid(1), c.over90);
        EXPECT_EQ(person_.date(u"date_bd"), idate.addDays(-32873));
        close();
        OrgFolder fresh;
        std::swap(f, fresh);
    }
}

TEST_F(Editor, TheInsuranceNumberTakesItsDisplayFormWhenValidAndAPolicyNumberIsNotTested)
{
    forEachKind([&](const PersonKind& kind) {
        person(kind, "00001", QStringLiteral("Петров Иван"));
        ScriptedPrompts prompts;
        open(kind);
        QWidget* other = box("name");
        enter(box("num_ins"), validNumber, other);
        EXPECT_EQ(person_.trimmedText(u"num_ins"), QStringLiteral("112-233-445-95"));
        for (const char* wrong : {"12345", "000-000-000 00"}) {
            prompts.acknowledge();
            enter(box("num_ins"), QString::fromLatin1(wrong), other);
            EXPECT_EQ(prompts.messages().last(),
                      (QStringList{QStringLiteral("НЕПРАВИЛЬНЫЙ номер ГПС!"), QString(), QStringLiteral("Проверьте   информацию!")}));
            EXPECT_EQ(person_.trimmedText(u"num_ins"), QString::fromLatin1(wrong));
        }
        if (kind.documents) {
            const qsizetype shown = prompts.shown().size();
            box<QRadioButton>("doc2")->click();
            enter(box("num_ins"), QStringLiteral("ОМС 77"), other);
            EXPECT_EQ(person_.trimmedText(u"num_ins"), QStringLiteral("ОМС 77"));
            box<QRadioButton>("doc1")->click();
            EXPECT_EQ(prompts.shown().size(), shown); // tested only when the box is left again
            prompts.acknowledge();
            focusOn(box("num_ins"));
            focusOn(other);
            EXPECT_EQ(prompts.shown().size(), shown + 1);
        }
        EXPECT_FALSE(prompts.pending());
        close();
    });
}

TEST_F(Editor, AProfessionCodeIsStoredCleanedWhenValidAndKeptAsTypedWhenNot)
{
    person(organisation::staffKind(), "00001", QStringLiteral("Петров Иван"));
    profession("00001");
    ScriptedPrompts prompts;
    open(organisation::staffKind());
    enter(box("cod_f"), QStringLiteral("1-2345 0"), box("name"));
    EXPECT_EQ(pers_1_.trimmedText(u"cod_f"), QStringLiteral("123450"));
    EXPECT_EQ(box("cod_f")->text(), QStringLiteral("123450"));
    prompts.acknowledge();
    enter(box("cod_f"), QStringLiteral("123451"), box("name"));
    EXPECT_EQ(prompts.messages(),
              (QList<QStringList>{{QStringLiteral("НЕВЕРНЫЙ код профессии/должности!"), QString(), QStringLiteral("Проверьте информацию!")}}));
    EXPECT_EQ(pers_1_.trimmedText(u"cod_f"), QStringLiteral("123451"));
}

TEST_F(Editor, TheTwoWaysOfADoseExcludeEachOtherFromTheStart)
{
    person(organisation::citizenKind(), "00001", QStringLiteral("Петров Иван"),
           {{QStringLiteral("ext_gr"), 1}, {QStringLiteral("idk_int"), true}, {QStringLiteral("int_gr"), 1}});
    ScriptedPrompts prompts;
    open(organisation::citizenKind());
    auto* idkExt = box<QCheckBox>("idk_ext");
    auto* otherExt = box<QCheckBox>("ext_gr");
    auto* idkInt = box<QCheckBox>("idk_int");
    auto* otherInt = box<QCheckBox>("int_gr");
    EXPECT_TRUE(otherExt->isChecked());
    EXPECT_FALSE(idkExt->isEnabled());
    EXPECT_TRUE(idkInt->isChecked());
    EXPECT_FALSE(otherInt->isChecked()); // the individual control wins
    EXPECT_FALSE(otherInt->isEnabled());
    otherExt->click();
    EXPECT_TRUE(idkExt->isEnabled());
    idkExt->click();
    EXPECT_FALSE(otherExt->isEnabled());
}

TEST_F(Editor, TheStaffExitAsksForMissingFieldsAndStoresChoicesAndTheDosesOfTheWaysTicked)
{
    const PersonKind& staff = organisation::staffKind();
    const QVariantMap complete = {{QStringLiteral("date_bd"), QDate(1970, 5, 5)},
                                  {QStringLiteral("num_ins"), QStringLiteral("112-233-445-95")},
                                  {QStringLiteral("vid_ii"), QStringLiteral("2")}, {QStringLiteral("status"), QStringLiteral("1")},
                                  {QStringLiteral("ext_gr"), 1}, {QStringLiteral("idk_int"), true},
                                  {QStringLiteral("d_ext"), 0.3}, {QStringLiteral("d_int"), -1}};
    {
        SCOPED_TRACE("no kind of radiation, then the profession missing: No stores");
        person(staff, "00001", QStringLiteral("Петров Иван"), complete);
        profession("00001", QStringLiteral("123450"));
        ScriptedPrompts prompts;
        prompts.acknowledge().answer(false);
        open(staff);
        box<QCheckBox>("vid2")->setChecked(false);
        click(form_.get(), "exit");
        EXPECT_TRUE(form_->isVisible());
        box<QCheckBox>("vid4")->setChecked(true);
        box<QCheckBox>("vid1")->setChecked(true);
        box<QComboBox>("group")->setCurrentIndex(1);
        box<QRadioButton>("status3")->click();
        click(form_.get(), "exit");
        EXPECT_FALSE(form_->isVisible());
        EXPECT_EQ(prompts.shown().at(0).lines, QStringList{QStringLiteral("Не указан [Вид ИИ]")});
        EXPECT_EQ(prompts.shown().at(1).lines,
                  (QStringList{QStringLiteral("Не введена(ы) графа(ы) \"Код профессии\" или \"Наименование профессии\""),
                               QString(), QStringLiteral("           УДАЛИТЬ ИНФОРМАЦИЮ?")}));
        EXPECT_EQ(person_.trimmedText(u"vid_ii"), QStringLiteral("14"));
        EXPECT_EQ(person_.trimmedText(u"group"), QStringLiteral("2"));
        EXPECT_EQ(person_.trimmedText(u"status"), QStringLiteral("3"));
        EXPECT_EQ(person_.number(u"ext_gr"), 1);
        EXPECT_FALSE(person_.logical(u"idk_ext"));
        EXPECT_EQ(person_.number(u"d_ext"), 0.3);
        EXPECT_EQ(person_.number(u"d_int"), -1);
        EXPECT_EQ(person_.number(u"d_sum"), 0.3);
        close();
    }
    {
        SCOPED_TRACE("both external ways unticked: no external dose");
        OrgFolder fresh;
        std::swap(f, fresh);
        person(staff, "00001", QStringLiteral("Петров Иван"), complete);
        profession("00001", QStringLiteral("123450"), QStringLiteral("Инженер"));
        ScriptedPrompts prompts;
        open(staff);
        box<QCheckBox>("ext_gr")->click();
        click(form_.get(), "exit");
        EXPECT_TRUE(prompts.shown().isEmpty());
        EXPECT_EQ(person_.number(u"ext_gr"), 0);
        EXPECT_EQ(person_.number(u"d_ext"), 0);
        EXPECT_EQ(person_.number(u"d_sum"), 0);
        close();
    }
    {
        SCOPED_TRACE("the profession missing: Yes deletes");
        OrgFolder fresh;
        std::swap(f, fresh);
        person(staff, "00001", QStringLiteral("Петров Иван"), complete);
        profession("00001", QString(), QStringLiteral("Инженер"));
        ScriptedPrompts prompts;
        prompts.answer(true);
        open(staff);
        click(form_.get(), "exit");
        EXPECT_TRUE(form_->deleted());
        close();
        EXPECT_TRUE(column(QStringLiteral("person"), "num").isEmpty());
        EXPECT_TRUE(column(QStringLiteral("pers_1"), "num").isEmpty());
    }
}

TEST_F(Editor, TheCitizensExitStoresTheirChoicesButNoDoseAndNoLeavesAnUnfinishedRowAsItWas)
{
    const PersonKind& citizens = organisation::citizenKind();
    person(citizens, "00001", QStringLiteral("Петров Иван"),
           {{QStringLiteral("date_bd"), QDate(1970, 5, 5)}, {QStringLiteral("num_ins"), QStringLiteral("112-233-445-95")},
            {QStringLiteral("vid_ii"), QStringLiteral("1")}, {QStringLiteral("group"), QStringLiteral("7")},
            {QStringLiteral("vid_o"), QStringLiteral("1")}, {QStringLiteral("doc"), QStringLiteral("G")},
            {QStringLiteral("idk_ext"), true}, {QStringLiteral("d_ext"), 4.5}, {QStringLiteral("d_sum"), 4.5}});
    {
        ScriptedPrompts prompts;
        open(citizens);
        EXPECT_EQ(box<QComboBox>("group")->currentText(), QStringLiteral("гр. 4"));
        box<QComboBox>("group")->setCurrentIndex(2);
        box<QComboBox>("sex")->setCurrentIndex(1);
        box<QRadioButton>("status6")->click();
        box<QRadioButton>("vid_o1")->click();
        box<QRadioButton>("doc2")->click();
        box<QCheckBox>("idk_ext")->click();
        box<QCheckBox>("int_gr")->click();
        click(form_.get(), "exit");
        EXPECT_FALSE(form_->isVisible());
        const QStringList stored = {person_.trimmedText(u"group"), person_.trimmedText(u"sex"), person_.trimmedText(u"status"),
                                    person_.trimmedText(u"vid_o"), person_.trimmedText(u"doc")};
        EXPECT_EQ(stored, (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("А"),
                                       QStringLiteral("M")}));
        EXPECT_FALSE(person_.logical(u"idk_ext"));
        EXPECT_EQ(person_.number(u"int_gr"), 1);
        EXPECT_EQ(person_.number(u"d_ext"), 4.5);
        EXPECT_EQ(person_.number(u"d_sum"), 4.5);
        close();
    }
    {
        person_ = organisation::catalogueOf(f.dbf()).openTable(u"person_a");
        person_.first();
        person_.setValue(u"date_bd", QDate());
        person_.close();
        ScriptedPrompts prompts;
        prompts.answer(false);
        open(citizens);
        box<QRadioButton>("vid_o2")->click();
        click(form_.get(), "exit");
        EXPECT_FALSE(form_->deleted());
        EXPECT_EQ(person_.trimmedText(u"vid_o"), QStringLiteral("А"));
        close();
    }
}

TEST_F(Persons, TheHubsListButtonsOpenTheStaffAndTheCitizens)
{
    f.append(QStringLiteral("common"), org_testing::row(year, cod));
    kit::ReportLibrary library(f.folder(), [](const QStringList&) {});
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    organisation::Edt_br12 hub(state, f.dbf(), common, library);
    hub.show();
    for (const char* button : {"f1_list", "f2_list"}) {
        QString caption;
        whenModal([&](QWidget* list) {
            caption = list->windowTitle();
            EXPECT_FALSE(hub.isVisible());
            click(list, "exit");
        });
        click(&hub, button);
        EXPECT_EQ(caption, QString::fromLatin1(button) == u"f1_list" ? QStringLiteral("Список персонала")
                                                                      : QStringLiteral("Список граждан"));
        EXPECT_TRUE(hub.isVisible());
    }
}

TEST_F(Persons, EveryInputOfTheListsAndEditorsIsNamed)
{
    for (const Kind& k : bothKinds) {
        const PersonKind& kind = k.kind();
        person(kind, "00001", QStringLiteral("Петров Иван"));
        const organisation::PrsBr list(state, f.dbf(), kind);
        EXPECT_EQ(testing_support::unnamedInputs(list), QStringList()) << k.name;
        dbf::Table persons = organisation::catalogueOf(f.dbf()).openTable(kind.table);
        dbf::Table pers_1 = organisation::catalogueOf(f.dbf()).openTable(u"pers_1");
        persons.first();
        const organisation::PrsEdt editor(state, persons, kind.professions ? &pers_1 : nullptr, kind);
        EXPECT_EQ(testing_support::unnamedInputs(editor), QStringList()) << k.name;
    }
}

} // namespace
