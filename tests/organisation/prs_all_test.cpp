#include "org_folder.h"
#include "form_driver.h"
#include "scripted_prompts.h"

#include "organisation/catalogue.h"
#include "organisation/org_register.h"
#include "organisation/prs_all.h"
#include "organisation/state.h"

#include "dbf/table.h"
#include "kit/number_edit.h"
#include "kit/report_library.h"
#include "kit/row_grid.h"
#include "kit/table_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using org_testing::OrgFolder;
using org_testing::row;
using testing_support::child;
using testing_support::ScriptedPrompts;

const QString year = QStringLiteral("2006");
const QString clinic = QStringLiteral("781iQmp00001");
const QString plant = QStringLiteral("781iQcp00002"); // archived
const QString elsewhere = QStringLiteral("051iQmp00003"); // another subject

class Summary : public testing::Test {
protected:
    void SetUp() override
    {
        f.registerInstallation();
        state.gnyearw = year;
        state.gccodt = QStringLiteral("78");
        state.name_ter = QStringLiteral("г. Санкт-Петербург");
        state.name_w1 = QStringLiteral("г. Санкт-Петербург    2006 год");
        f.append(QStringLiteral("all_org2"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}}));
        f.append(QStringLiteral("all_org2"), row(year, plant, {{QStringLiteral("s_name"), QStringLiteral("Завод")}, {QStringLiteral("arch"), true}}));
        f.append(QStringLiteral("common"), row(year, clinic, {{QStringLiteral("s_name"), QStringLiteral("Поликлиника")}, {QStringLiteral("type"), QStringLiteral("промышленные")}}));
        f.append(QStringLiteral("common"), row(year, plant, {{QStringLiteral("s_name"), QStringLiteral("Завод")}, {QStringLiteral("type"), QStringLiteral("промышленные")}}));
        person(clinic, "Андреева Анна", "2", 3, "1");
        person(clinic, "Андреева Анна Петровна", "2", 0.5, "1");
        person(clinic, "Борисов Борис", "1", -1, "2");
        person(plant, "Васильев Василий", "1", 0, "1");
        person(plant, "Голубева Галина", "2", 5, "2");
        person(elsewhere, "Чужой Человек", "1", 2, "1");
        f.append(QStringLiteral("person"), row(QStringLiteral("2005"), clinic, {{QStringLiteral("name"), QStringLiteral("Прошлогодний")}}));
        f.append(QStringLiteral("pers_1"), row(year, clinic, {{QStringLiteral("num"), QStringLiteral("00003")}}));
    }

    void person(const QString& cod, const char* name, const char* sex, double dose, const char* group)
    {
        f.append(QStringLiteral("person"), row(year, cod, {{QStringLiteral("num"), QStringLiteral("%1").arg(++num_, 5, 10, QChar(u'0'))},
            {QStringLiteral("name"), QString::fromUtf8(name)}, {QStringLiteral("sex"), QString::fromLatin1(sex)},
            {QStringLiteral("d_sum"), dose}, {QStringLiteral("group"), QString::fromLatin1(group)},
            {QStringLiteral("date_bd"), QDate(1970, 5, 1)}}));
    }

    // Runs `act` on the summary over the year's staff.
    void withSummary(const std::function<void(organisation::PrsAllForm&)>& act)
    {
        organisation::OrgRegister reg(f.dbf());
        reg.setYear(year);
        dbf::Table common = organisation::catalogueOf(f.dbf()).openTable(u"common");
        dbf::Table staff = organisation::catalogueOf(f.dbf()).openTable(u"person");
        organisation::PrsAllForm form(state, reg, staff, common, reports);
        form.show();
        act(form);
    }

    static QStringList names(organisation::PrsAllForm& form)
    {
        QStringList out;
        const kit::TableModel& rows = form.grid()->rows();
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.index(r, 0).data().toString().trimmed();
        return out;
    }
    static QString count(organisation::PrsAllForm& form) { return child<QLineEdit>(&form, QStringLiteral("num_recf1"))->text(); }
    static void choose(organisation::PrsAllForm& form, int sex)
    {
        auto* box = child<QComboBox>(&form, QStringLiteral("v_typ3"));
        box->setCurrentIndex(sex);
        Q_EMIT box->activated(sex);
    }
    static void bound(organisation::PrsAllForm& form, const char* which, const QString& value)
    {
        auto* box = child<kit::NumberEdit>(&form, QString::fromLatin1(which));
        box->setText(value);
        Q_EMIT box->editingFinished();
    }

    OrgFolder f;
    organisation::State state;
    QStringList printed;
    kit::ReportLibrary reports{f.folder(), [this](const QStringList& lines) { printed << lines; }};
    int num_ = 0;
};

TEST_F(Summary, ShowsTheWholeYearUntilTheFilterNarrowsItBySubjectSexAndDose)
{
    withSummary([&](organisation::PrsAllForm& form) {
        EXPECT_EQ(count(form), QStringLiteral("6"));
        EXPECT_EQ(names(form).first(), QStringLiteral("Чужой Человек")); // any subject, at first
        const auto& rows = form.grid()->rows();
        EXPECT_EQ(rows.index(0, 2).data().toString(), QStringLiteral("М"));
        EXPECT_EQ(rows.index(0, 7).data().toString(), QStringLiteral("Гр. А"));
        EXPECT_FALSE(rows.flags(rows.index(0, 2)) & Qt::ItemIsEditable);
        EXPECT_TRUE(rows.flags(rows.index(1, 0)) & Qt::ItemIsEditable); // archived organisations too

        choose(form, 0); // the same sex again filters all the same
        EXPECT_EQ(count(form), QStringLiteral("5"));
        bound(form, "v_typ4", QStringLiteral("0"));
        EXPECT_FALSE(names(form).contains(QStringLiteral("Борисов Борис"))); // no dose determined
        EXPECT_TRUE(names(form).contains(QStringLiteral("Васильев Василий")));
        choose(form, 2);
        bound(form, "v_typ4", QStringLiteral("1"));
        bound(form, "v_typ5", QStringLiteral("5"));
        EXPECT_EQ(names(form), (QStringList{QStringLiteral("Голубева Галина"), QStringLiteral("Андреева Анна")}));
        EXPECT_EQ(count(form), QStringLiteral("2"));
    });
}

TEST_F(Summary, RepeatedNamesAreNeighboursWhereOneBeginsWithTheOther)
{
    withSummary([&](organisation::PrsAllForm& form) {
        ScriptedPrompts prompts;
        prompts.acknowledge().acknowledge();
        form.repeatedNames();
        form.repeatedNames(); // from the earlier row of the pair: the same pair
        EXPECT_EQ(prompts.messages().value(0),
            (QStringList{QStringLiteral("Андреева Анна"), QString(), QStringLiteral("Андреева Анна Петровна")}));
        EXPECT_EQ(prompts.messages().value(1), prompts.messages().value(0));
        EXPECT_EQ(form.grid()->currentIndex().row(), 3);

        form.grid()->setCurrentIndex(form.grid()->rows().index(4, 0));
        form.repeatedNames(); // none further: after the last row, no message
        EXPECT_EQ(prompts.messages().size(), 2);
        EXPECT_FALSE(child<QPushButton>(&form, QStringLiteral("delete"))->isEnabled());
    });
}

TEST_F(Summary, DeletingTakesOnlyTheStaffRowAndStandsOnTheNewLastRow)
{
    withSummary([&](organisation::PrsAllForm& form) {
        ScriptedPrompts prompts;
        prompts.answer(true);
        form.grid()->setCurrentIndex(form.grid()->rows().index(5, 0));
        child<QPushButton>(&form, QStringLiteral("delete"))->click();
        EXPECT_EQ(prompts.shown().value(0).lines, QStringList{QStringLiteral("Вы ДЕЙСТВИТЕЛЬНО хотите удалить эту запись?")});
        EXPECT_EQ(count(form), QStringLiteral("5"));
        EXPECT_EQ(form.grid()->currentIndex().row(), 4);
        EXPECT_FALSE(names(form).contains(QStringLiteral("Борисов Борис")));
    });
    EXPECT_EQ(f.rows(QStringLiteral("pers_1")).size(), 1); // the profession stays
}

TEST_F(Summary, PrintsTheRowsShownWithTheBoundsInItsHeader)
{
    withSummary([&](organisation::PrsAllForm& form) {
        choose(form, 0);
        form.print();
    });
    const auto header = f.rows(QStringLiteral("wrk00"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0].value(QStringLiteral("year")).toString(), year);
    EXPECT_EQ(header[0].value(QStringLiteral("name_t")).toString().trimmed(), QStringLiteral("г. Санкт-Петербург"));
    EXPECT_EQ(header[0].value(QStringLiteral("d_min")).toDouble(), -1.0);
    EXPECT_EQ(header[0].value(QStringLiteral("d_max")).toDouble(), 1000.0);
    const auto rows = f.rows(QStringLiteral("person_p"));
    ASSERT_EQ(rows.size(), 5);
    QStringList line;
    for (const char* field : {"nom", "ind_t", "sexs", "group", "d_sums", "str_bd"})
        line << rows[0].value(QString::fromLatin1(field)).toString();
    line[4] = line[4].trimmed(); // d_sums is padded to its width
    EXPECT_EQ(line, (QStringList{QStringLiteral("    1"), QStringLiteral("78"), QStringLiteral("м"), QStringLiteral("А"),
                        QStringLiteral("0"), QStringLiteral("01.05.1970")}));
    QStringList doses;
    for (const auto& r : rows)
        doses << r.value(QStringLiteral("d_sums")).toString().trimmed();
    EXPECT_EQ(doses, (QStringList{QStringLiteral("0"), QStringLiteral("5.00"), QStringLiteral("3.00"), QStringLiteral("0.50"),
                         QStringLiteral("0")}));
    EXPECT_FALSE(printed.isEmpty()); // the unbound library said it could not print
}

TEST_F(Summary, RefusesToCloseOnARowWithoutAName)
{
    f.append(QStringLiteral("person"), row(year, plant, {{QStringLiteral("num"), QStringLiteral("00009")}}));
    withSummary([&](organisation::PrsAllForm& form) {
        ScriptedPrompts prompts;
        prompts.acknowledge();
        form.leave();
        EXPECT_EQ(prompts.messages().value(0), QStringList{QStringLiteral("Не заполнено поле в таблице!")});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.grid()->currentIndex().row(), 1);
    });
}

TEST_F(Summary, TheCardIsEditableOnlyForAnOrganisationYearThatIsNotArchived)
{
    state.gcstrf = QStringLiteral("kept");
    QList<bool> editable;
    withSummary([&](organisation::PrsAllForm& form) {
        for (int row : {1, 3}) {
            form.grid()->setCurrentIndex(form.grid()->rows().index(row, 0));
            testing_support::whenModal([&](QWidget* card) {
                EXPECT_EQ(card->objectName(), QStringLiteral("org_edt"));
                editable << state.glyeare;
                static_cast<kit::Form*>(card)->leave();
            });
            child<QPushButton>(&form, QStringLiteral("organisation"))->click();
        }
    });
    EXPECT_EQ(editable, (QList<bool>{false, true}));
    EXPECT_EQ(state.gcstrf, QStringLiteral("kept"));
}

TEST(Serv11, NamesTheGroup)
{
    for (const auto& [code, text] : {std::pair{"1", "Гр. А"}, {"2", "Гр. Б"}, {"3", "Гр. 3"}, {"", "Гр. 4"}, {"9", "Гр. 4"}})
        EXPECT_EQ(organisation::Serv_11(QString::fromLatin1(code)), QString::fromUtf8(text)) << code;
}

} // namespace
