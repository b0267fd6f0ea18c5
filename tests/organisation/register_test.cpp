#include "org_folder.h"

#include "organisation/catalogue.h"
#include "organisation/copy_inf.h"
#include "organisation/org_br12.h"
#include "organisation/org_edt.h"
#include "organisation/org_n12.h"
#include "organisation/org_register.h"
#include "organisation/organisation_rows.h"
#include "organisation/state.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include "dbf/table.h"
#include "kit/form.h"
#include "kit/report_library.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using organisation::State;
using org_testing::OrgFolder;
using org_testing::row;
using testing_support::child;
using testing_support::whenModal;

class Register : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        state.gccodpr = QStringLiteral("781iQ");
        state.gncurryear = 2009;
        state.name_ter = QStringLiteral("г. Санкт-Петербург");
    }
    // An organisation-year in the register and the cards, with staff.
    void add(const QString& year, const QString& cod, const QString& name, int staff = 0, bool arch = false)
    {
        f.append(QStringLiteral("all_org2"), row(year, cod, {{QStringLiteral("s_name"), name}, {QStringLiteral("arch"), arch}}));
        f.append(QStringLiteral("common"), row(year, cod, {{QStringLiteral("s_name"), name}, {QStringLiteral("pers_a"), 3},
            {QStringLiteral("col_a"), 0.5}, {QStringLiteral("okpo"), QStringLiteral("12345678")}}));
        for (int i = 1; i <= staff; ++i) {
            const QString num = QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
            f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("num"), num},
                {QStringLiteral("name"), QStringLiteral("Иванов %1").arg(i)}, {QStringLiteral("d_ext"), 1.234},
                {QStringLiteral("d_sum"), 2.5}, {QStringLiteral("d_eqv11"), 3}}));
            f.append(QStringLiteral("pers_1"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("cod_f"), QStringLiteral("2")}}));
            f.append(QStringLiteral("idk_ext"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("dose1"), 1.234}}));
            f.append(QStringLiteral("idk_int"), row(year, cod, {{QStringLiteral("num"), num}}));
            f.append(QStringLiteral("person_a"), row(year, cod, {{QStringLiteral("num"), num}, {QStringLiteral("name"), QStringLiteral("Петров")}}));
        }
        f.append(QStringLiteral("per_dose"), row(year, cod));
    }
    QStringList codes(const QString& table, const QString& year = {}) const
    {
        QStringList out;
        for (const QVariantMap& r : f.rows(table)) {
            if (year.isEmpty() || r.value(QStringLiteral("year")).toString() == year)
                out << r.value(QStringLiteral("cod")).toString().trimmed();
        }
        return out;
    }
    // Runs the register and `act` on its form; the form is left through its exit.
    void runRegister(const std::function<void(organisation::OrgBr12Form&)>& act)
    {
        bool opened = false;
        whenModal([&](QWidget* modal) {
            auto* form = qobject_cast<organisation::OrgBr12Form*>(modal);
            if (!form) {
                ADD_FAILURE() << "not the register";
                static_cast<QDialog*>(modal)->done(0);
                return;
            }
            opened = true;
            act(*form);
            if (form->isVisible())
                form->leave();
        });
        organisation::Org_Br12(state, f.folder(), reports);
        EXPECT_TRUE(opened);
    }
    QString current(organisation::OrgBr12Form& form) const
    {
        return form.grid()->currentIndex().siblingAtColumn(0).data().toString();
    }
    static void click(QWidget& form, const char* name) { child<QPushButton>(&form, QString::fromLatin1(name))->click(); }

    OrgFolder f;
    State state;
    kit::ReportLibrary reports{f.folder(), [](const QStringList&) {}};
};

TEST_F(Register, NewCodesTakeTheNextSerialOfTheYearAndLetter)
{
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    EXPECT_EQ(organisation::nextCode(common, QStringLiteral("2008"), QStringLiteral("m"), QStringLiteral("781iQ")),
        QStringLiteral("781iQmp00001"));
    for (const char* cod : {"05bXWmp00007", "781iQmp00012", "781iQcp00040", "781iQmp10000"}) {
        common.append(row(QStringLiteral("2008"), QString::fromLatin1(cod)));
        common.append(row(QStringLiteral("2007"), QStringLiteral("781iQmp20000")));
    }
    EXPECT_EQ(organisation::nextCode(common, QStringLiteral("2008"), QStringLiteral("m"), QStringLiteral("781iQ")),
        QStringLiteral("781iQmp10001")); // read with all five digits, whatever the installation
    EXPECT_EQ(organisation::nextCode(common, QStringLiteral("2008"), QStringLiteral("c"), QStringLiteral("781iQ")),
        QStringLiteral("781iQcp00041"));
    common.append(row(QStringLiteral("2008"), QStringLiteral("781iQcp99999")));
    EXPECT_FALSE(organisation::nextCode(common, QStringLiteral("2008"), QStringLiteral("c"), QStringLiteral("781iQ")));
}

TEST_F(Register, NewOrganisationWritesCardAndRegisterRowThenOpensCardAndRegister)
{
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge(); // "Заведены отчетные формы ..."
    int step = 0;
    std::function<void(QWidget*)> next = [&](QWidget* modal) {
        ++step;
        if (auto* form = qobject_cast<organisation::Org_n12*>(modal)) {
            EXPECT_EQ(child<QComboBox>(form, QStringLiteral("year"))->currentText(), QStringLiteral("2008"));
            child<QLineEdit>(form, QStringLiteral("s_name"))->setText(QStringLiteral("  Завод  "));
            child<QRadioButton>(form, QStringLiteral("other"))->setChecked(true);
            whenModal(next);
            click(*form, "enter");
        } else if (auto* card = qobject_cast<organisation::Org_edt*>(modal)) {
            EXPECT_EQ(child<QLineEdit>(card, QStringLiteral("s_name"))->text(), QStringLiteral("Завод"));
            EXPECT_EQ(child<QComboBox>(card, QStringLiteral("type"))->currentText(), QStringLiteral("промышленные"));
            whenModal(next);
            click(*card, "exit");
        } else if (auto* reg = qobject_cast<organisation::OrgBr12Form*>(modal)) {
            EXPECT_EQ(current(*reg), QStringLiteral("Завод"));
            reg->leave();
        } else {
            ADD_FAILURE() << "unexpected form";
            static_cast<QDialog*>(modal)->done(0);
        }
    };
    whenModal(next);
    // The OKPO box is empty: the card warns on leaving and closes all the same.
    prompts.acknowledge();
    organisation::Org_N12(state, f.folder(), reports);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(codes(QStringLiteral("common")), QStringList{QStringLiteral("781iQcp00001")});
    EXPECT_EQ(codes(QStringLiteral("all_org2")), QStringList{QStringLiteral("781iQcp00001")});
    const QVariantMap card = f.rows(QStringLiteral("common")).first();
    EXPECT_EQ(card.value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Завод"));
    EXPECT_EQ(card.value(QStringLiteral("post_ch")).toString().trimmed(), QStringLiteral("Директор"));
    EXPECT_TRUE(state.str_newo.isEmpty());
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Заведены отчетные формы  на 2008  год!")});
}

// A failure half-way leaves no rows under a code that the next organisation would take.
TEST_F(Register, AHalfDoneNewCopyOrDeletionLeavesNoRowsBehind)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"), 2);
    {
        const OrgFolder other;
        QFile::remove(other.file(QStringLiteral("all_org2.dbf")));
        dbf::Table common = organisation::catalogueOf(other.dbf()).openTable(u"common");
        EXPECT_ANY_THROW(organisation::createOrganisation(other.dbf(), common, QStringLiteral("2008"),
            QStringLiteral("781iQmp00001"), QStringLiteral("m"), QStringLiteral("Аптека")));
        EXPECT_EQ(common.count(), 0);
    }
    QFile::remove(f.file(QStringLiteral("per_dose.dbf")));
    {
        organisation::OrgRegister reg(f.dbf());
        EXPECT_ANY_THROW(organisation::copyOrganisation(f.dbf(), reg, QStringLiteral("2008"), QStringLiteral("781iQmp00001"),
            QStringLiteral("2009"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница")));
    }
    for (const char* table : {"all_org2", "common", "person", "pers_1"})
        EXPECT_TRUE(codes(QString::fromLatin1(table), QStringLiteral("2009")).isEmpty()) << table;
    {
        // per_dose comes after person in the catalogue: the card and the register row stay.
        organisation::OrgRegister reg(f.dbf());
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        EXPECT_ANY_THROW(organisation::deleteOrganisation(f.dbf(), reg, common, QStringLiteral("2008"), QStringLiteral("781iQmp00001")));
    }
    EXPECT_EQ(codes(QStringLiteral("all_org2"), QStringLiteral("2008")).size(), 1);
    EXPECT_EQ(codes(QStringLiteral("common"), QStringLiteral("2008")).size(), 1);
}

TEST_F(Register, NewOrganisationWithoutNameCreatesNothing)
{
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    organisation::Org_n12 form(state, common, f.dbf());
    child<QLineEdit>(&form, QStringLiteral("s_name"))->setText(QStringLiteral("   "));
    click(form, "enter");
    EXPECT_FALSE(form.created());
    EXPECT_EQ(prompts.messages().value(0), (QStringList{QStringLiteral("Не введено краткое наименование организации!"),
        QString(), QStringLiteral("        Информация НЕ заведена!")}));
    EXPECT_EQ(common.recordCount(), 0);
}

TEST_F(Register, OpensOnTheLatestYearAndSwitchesYears)
{
    add(QStringLiteral("2006"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
    add(QStringLiteral("2005"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
    add(QStringLiteral("2006"), QStringLiteral("781iQcp00001"), QStringLiteral("Аптека"), 0, true);
    runRegister([&](organisation::OrgBr12Form& form) {
        auto* year = child<QComboBox>(&form, QStringLiteral("year"));
        EXPECT_EQ(year->itemText(0), QStringLiteral("2005"));
        EXPECT_EQ(year->currentText(), QStringLiteral("2006"));
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("num_recf"))->text(), QStringLiteral("2"));
        EXPECT_EQ(current(form), QStringLiteral("Аптека"));
        EXPECT_EQ(form.grid()->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("да"));
        year->setCurrentText(QStringLiteral("2005"));
        EXPECT_EQ(child<QLineEdit>(&form, QStringLiteral("num_recf"))->text(), QStringLiteral("1"));
        // Every form the register opens is there.
        for (const char* name : {"forms", "transfer", "summary", "checks"})
            EXPECT_TRUE(child<QPushButton>(&form, QString::fromLatin1(name))->isEnabled()) << name;
    });
    EXPECT_EQ(state.gccodpr, QStringLiteral("781iQ")); // put back
}

TEST_F(Register, EmptyRegisterSaysSo)
{
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    organisation::Org_Br12(state, f.folder(), reports);
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Список организаций пуст!")});
}

TEST_F(Register, ArchiveFlagAsksOnceToRemoveTwiceToSet)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
    testing_support::ScriptedPrompts prompts;
    prompts.answer(true).answer(true).acknowledge().answer(true).acknowledge().answer(false);
    runRegister([&](organisation::OrgBr12Form& form) {
        click(form, "archive");
        EXPECT_EQ(form.grid()->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("да"));
        click(form, "archive");
        EXPECT_EQ(form.grid()->currentIndex().siblingAtColumn(1).data().toString(), QStringLiteral("нет"));
        click(form, "archive");
    });
    const QList<testing_support::ScriptedPrompts::Shown>& shown = prompts.shown();
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown.at(0).lines.value(0), QStringLiteral("В архиве редактирование ЗАПРЕЩЕНО!"));
    EXPECT_EQ(shown.at(2).lines, QStringList{QStringLiteral("Информации присвоен статус АРХИВ.")});
    EXPECT_EQ(shown.at(3).lines.value(0), QStringLiteral("Информация уже имеет статус АРХИВ!"));
    EXPECT_FALSE(f.rows(QStringLiteral("all_org2")).first().value(QStringLiteral("arch")).toBool());
}

TEST_F(Register, DeletionGoesThroughEveryTableAndClosesAnEmptyYear)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"), 2);
    add(QStringLiteral("2007"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"), 1);
    testing_support::ScriptedPrompts prompts;
    prompts.answer(true).answer(true).acknowledge();
    bool closed = false;
    runRegister([&](organisation::OrgBr12Form& form) {
        click(form, "deletion");
        closed = !form.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(prompts.messages().value(0), (QStringList{QStringLiteral("Информация на 2008  год"), QStringLiteral(" "),
        QStringLiteral("организации Больница "), QStringLiteral(" "), QStringLiteral("удалена из базы данных!")}));
    for (const char* table : {"all_org2", "common", "person", "pers_1", "person_a", "per_dose", "idk_ext", "idk_int"}) {
        EXPECT_TRUE(codes(QString::fromLatin1(table), QStringLiteral("2008")).isEmpty()) << table;
        EXPECT_EQ(codes(QString::fromLatin1(table), QStringLiteral("2007")).size(), 1) << table;
    }
}

TEST_F(Register, ArchivedOrRefusedDeletionChangesNothing)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Архивная"), 1, true);
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00002"), QStringLiteral("Больница"), 1);
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge().answer(true).answer(false);
    runRegister([&](organisation::OrgBr12Form& form) {
        click(form, "deletion"); // Архивная comes first
        form.grid()->setCurrentIndex(form.grid()->model()->index(1, 0));
        click(form, "deletion");
    });
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Информация имеет статус архив и НЕ МОЖЕТ БЫТЬ УДАЛЕНА!")});
    EXPECT_EQ(codes(QStringLiteral("person")).size(), 2);
    EXPECT_EQ(codes(QStringLiteral("all_org2")).size(), 2);
}

TEST_F(Register, CopyTakesCardStaffAndProfessionsWithDosesReset)
{
    add(QStringLiteral("2007"), QStringLiteral("05bXWmp00003"), QStringLiteral("Больница"), 3);
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00012"), QStringLiteral("Поликлиника"));
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    runRegister([&](organisation::OrgBr12Form& form) {
        child<QComboBox>(&form, QStringLiteral("year"))->setCurrentText(QStringLiteral("2007"));
        whenModal([&](QWidget* modal) {
            auto* copy = qobject_cast<organisation::Copy_inf*>(modal);
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->target(), QStringLiteral("2008")); // the previous year preselected
            child<QLineEdit>(copy, QStringLiteral("s_name"))->setText(QStringLiteral(" Больница №1 "));
            click(*copy, "copy");
        });
        click(form, "copy");
    });
    EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Информация скопирована на 2008  год!")});
    EXPECT_EQ(state.gnyearw, QString()); // put back when the register closed
    const QString newCod = QStringLiteral("781iQmp00013"); // the register's installation, next serial of 2008
    EXPECT_TRUE(codes(QStringLiteral("all_org2"), QStringLiteral("2008")).contains(newCod));
    EXPECT_EQ(codes(QStringLiteral("person"), QStringLiteral("2008")), QStringList(3, newCod));
    EXPECT_EQ(codes(QStringLiteral("pers_1"), QStringLiteral("2008")), QStringList(3, newCod));
    EXPECT_EQ(codes(QStringLiteral("per_dose"), QStringLiteral("2008")).count(newCod), 1);
    EXPECT_TRUE(codes(QStringLiteral("person_a"), QStringLiteral("2008")).isEmpty());
    EXPECT_TRUE(codes(QStringLiteral("idk_ext"), QStringLiteral("2008")).isEmpty());
    for (const QVariantMap& r : f.rows(QStringLiteral("person"))) {
        if (r.value(QStringLiteral("year")).toString() == u"2008") {
            EXPECT_EQ(r.value(QStringLiteral("d_ext")).toDouble(), 0);
            EXPECT_EQ(r.value(QStringLiteral("d_sum")).toDouble(), 0);
            EXPECT_EQ(r.value(QStringLiteral("d_eqv11")).toDouble(), 0);
        }
    }
    for (const QVariantMap& r : f.rows(QStringLiteral("common"))) {
        if (r.value(QStringLiteral("cod")).toString() == newCod) {
            EXPECT_EQ(r.value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("Больница №1"));
            EXPECT_EQ(r.value(QStringLiteral("okpo")).toString().trimmed(), QStringLiteral("12345678"));
            EXPECT_EQ(r.value(QStringLiteral("pers_a")).toDouble(), 0);
            EXPECT_EQ(r.value(QStringLiteral("col_a")).toDouble(), 0);
        }
    }
    for (const QVariantMap& r : f.rows(QStringLiteral("per_dose"))) {
        if (r.value(QStringLiteral("cod")).toString() == newCod) {
            EXPECT_EQ(r.value(QStringLiteral("p_gr_int")).toString(), QStringLiteral("4"));
        }
    }
}

TEST_F(Register, AfterACopyOnlyTheHubAndTheCardCloseTheRegister)
{
    for (const char* button : {"transfer", "summary", "checks", "forms"}) {
        SCOPED_TRACE(button);
        OrgFolder fresh;
        std::swap(f, fresh);
        f.registerInstallation();
        add(QStringLiteral("2007"), QStringLiteral("05bXWmp00003"), QStringLiteral("Больница"));
        testing_support::ScriptedPrompts prompts;
        prompts.acknowledge();
        // The transfer is refused at its question; the other forms are left at once.
        if (std::string_view(button) == "transfer")
            prompts.answer(false);
        bool shownAfter = false;
        runRegister([&](organisation::OrgBr12Form& form) {
            whenModal([&](QWidget* modal) {
                auto* copy = qobject_cast<organisation::Copy_inf*>(modal);
                ASSERT_TRUE(copy);
                child<QLineEdit>(copy, QStringLiteral("s_name"))->setText(QStringLiteral("Больница №1"));
                click(*copy, "copy");
            });
            click(form, "copy");
            ASSERT_EQ(state.gnfin, 2);
            if (std::string_view(button) != "transfer")
                whenModal([](QWidget* opened) { qobject_cast<kit::Form*>(opened)->leave(); });
            click(form, button);
            shownAfter = form.isVisible();
        });
        EXPECT_EQ(shownAfter, std::string_view(button) != "forms");
    }
}

TEST_F(Register, CopyIsRefusedWhenTheTargetYearHoldsTheStoredNameAsAWhole)
{
    add(QStringLiteral("2009"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница №2"));
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    runRegister([&](organisation::OrgBr12Form& form) {
        whenModal([&](QWidget* modal) {
            auto* copy = qobject_cast<organisation::Copy_inf*>(modal);
            ASSERT_TRUE(copy);
            child<QLineEdit>(copy, QStringLiteral("s_name"))->setText(QStringLiteral("Новое имя"));
            click(*copy, "copy"); // to 2008: "Больница №2" is not "Больница"
        });
        click(form, "copy");
    });
    EXPECT_EQ(codes(QStringLiteral("all_org2"), QStringLiteral("2008")).size(), 2);
    prompts.acknowledge();
    runRegister([&](organisation::OrgBr12Form& form) {
        whenModal([&](QWidget* modal) {
            auto* copy = qobject_cast<organisation::Copy_inf*>(modal);
            ASSERT_TRUE(copy);
            click(*copy, "current");
            click(*copy, "copy"); // to 2009: the source itself is there
        });
        click(form, "copy");
    });
    EXPECT_EQ(prompts.messages().value(1), (QStringList{QStringLiteral("Информация на указанный год уже СУЩЕСТВУЕТ!"),
        QStringLiteral(" "), QStringLiteral("Для копирования необходимо удалить данные."),
        QStringLiteral("         Информация НЕ заведена!")}));
    EXPECT_EQ(codes(QStringLiteral("all_org2"), QStringLiteral("2009")).size(), 1);
}

TEST_F(Register, CardOfAnArchivedYearIsReadOnlyAndAnEmptyNameKeepsItOpen)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQmp00001"), QStringLiteral("Больница"));
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    state.gcstrf = QStringLiteral("2008781iQmp00001");
    state.glyeare = false;
    {
        organisation::Org_edt card(state, common, f.dbf());
        EXPECT_FALSE(child<QLineEdit>(&card, QStringLiteral("okpo"))->isEnabled());
        card.show();
        click(card, "exit");
        EXPECT_FALSE(card.isVisible());
    }
    state.glyeare = true;
    testing_support::ScriptedPrompts prompts;
    prompts.acknowledge();
    organisation::Org_edt card(state, common, f.dbf());
    card.show();
    auto* name = child<QLineEdit>(&card, QStringLiteral("s_name"));
    testing_support::focusOn(name);
    name->setText(QString());
    click(card, "exit");
    EXPECT_TRUE(card.isVisible());
    EXPECT_EQ(prompts.messages().value(0),
        QStringList{QStringLiteral("Не заполнено поле \"Сокращенное наименование организации\" ")});
    // The register keeps the name given at creation.
    EXPECT_EQ(f.rows(QStringLiteral("all_org2")).first().value(QStringLiteral("s_name")).toString().trimmed(),
        QStringLiteral("Больница"));
}

// A kind that class_ww does not list, as an earlier version or an import left it.
TEST_F(Register, TheCardKeepsAStoredKindItDoesNotListAndCloses)
{
    add(QStringLiteral("2008"), QStringLiteral("781iQcp00001"), QStringLiteral("АЭС"));
    const QString unlisted = QStringLiteral("атомные станции");
    {
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        common.first();
        common.setValue(u"type", unlisted);
    }
    dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
    state.gcstrf = QStringLiteral("2008781iQcp00001");
    state.glyeare = true;
    const auto kindStored = [&] {
        return f.rows(QStringLiteral("common")).first().value(QStringLiteral("type")).toString().trimmed();
    };
    {
        testing_support::ScriptedPrompts prompts; // OKPO 12345678 passes: nothing to say
        organisation::Org_edt card(state, common, f.dbf());
        card.show();
        auto* kind = child<QComboBox>(&card, QStringLiteral("type"));
        EXPECT_EQ(kind->currentText(), unlisted);
        testing_support::focusOn(kind);
        click(card, "exit");
        EXPECT_FALSE(card.isVisible());
        EXPECT_TRUE(prompts.shown().isEmpty());
        EXPECT_EQ(kindStored(), unlisted);
    }
    {
        // Another kind chosen replaces it.
        testing_support::ScriptedPrompts prompts;
        organisation::Org_edt card(state, common, f.dbf());
        card.show();
        auto* kind = child<QComboBox>(&card, QStringLiteral("type"));
        const int other = kind->findText(QStringLiteral("промышленные"));
        ASSERT_GE(other, 0);
        kind->setCurrentIndex(other);
        Q_EMIT kind->activated(other);
        click(card, "exit");
        EXPECT_FALSE(card.isVisible());
        EXPECT_EQ(kindStored(), QStringLiteral("промышленные"));
    }
}

} // namespace
