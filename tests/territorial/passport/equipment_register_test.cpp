#include "territorial/passport/br_eqp1.h"
#include "territorial/passport/br_cli.h"
#include "territorial/passport/br_eqp2.h"
#include "territorial/passport/br_opi.h"
#include "territorial/passport/eqp_add.h"
#include "territorial/passport/equipment_register.h"
#include "territorial/passport/source_list.h"

#include "form_driver.h"
#include "kit/row_grid.h"
#include "scripted_prompts.h"
#include "working_passport.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

const QString xray = QStringLiteral("Аппарат рентгеновский медицинский");

class EquipmentRegisterTest : public WorkingPassport {
protected:
    void SetUp() override
    {
        append(QStringLiteral("equipm"), {{QStringLiteral("name"), xray}, {QStringLiteral("sn"), QStringLiteral("01")}});
        workNext();
    }
    QVariantMap row(QVariantMap values) const
    {
        values.insert(QStringLiteral("year"), state.gnyearw);
        values.insert(QStringLiteral("cod"), state.gccodpr);
        return values;
    }
    void kind(const QString& name, const QString& sn, int number = 1) const
    {
        append(QStringLiteral("w_equipm"), row({{QStringLiteral("name"), name}, {QStringLiteral("sn"), sn},
                                                {QStringLiteral("number"), number}}));
    }
    // A unit with one sealed source, one open source and its composition.
    void unit(const QString& sn, const QString& num, const QString& name1 = QStringLiteral("РУМ-20")) const
    {
        append(QStringLiteral("w_eqp1"), row({{QStringLiteral("sn"), sn}, {QStringLiteral("num"), num},
                                              {QStringLiteral("name1"), name1}, {QStringLiteral("opgrv"), 2}}));
        const QVariantMap source = row({{QStringLiteral("sn"), sn}, {QStringLiteral("num"), num},
                                        {QStringLiteral("num1"), QStringLiteral("0001")}});
        for (const char* table : {"w_cli", "w_opi", "w_opii"})
            append(QString::fromLatin1(table), source);
    }
    // The unit numbers left in each table of the register, "sn/num".
    QStringList left(const char* table) const
    {
        QStringList out;
        for (const QVariantMap& r : passportRows(QString::fromLatin1(table)))
            out << r.value(QStringLiteral("sn")).toString().trimmed() + u'/' + r.value(QStringLiteral("num")).toString();
        return out;
    }
    void click(QWidget* form, const char* button) const
    {
        child<QPushButton>(form, QString::fromLatin1(button))->click();
    }
};

TEST_F(EquipmentRegisterTest, DeletingAKindDeletesTheUnitsAndSourcesOfItsCodeAlone)
{
    struct Case {
        const char* what;
        QString name, sn; // the kind deleted
        QString otherName, otherSn;
        QStringList left;
        bool warned;
    };
    const QString typed = QStringLiteral("Дефектоскоп самодельный");
    const Case cases[] = {
        {"a refined catalogue kind", xray, QStringLiteral("01"), typed, QString(), {QStringLiteral("/0001")}, false},
        {"a catalogue kind not yet refined: its code is the catalogue's", xray, QString(), typed, QString(),
         {QStringLiteral("/0001")}, false},
        {"a typed kind alone with the empty code", typed, QString(), xray, QStringLiteral("01"),
         {QStringLiteral("01/0001")}, false},
        {"a typed kind sharing the empty code with another", typed, QString(), QStringLiteral("Прочее"), QString(),
         {QStringLiteral("01/0001"), QStringLiteral("/0001")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        workNext();
        kind(c.name, c.sn);
        kind(c.otherName, c.otherSn);
        unit(QStringLiteral("01"), QStringLiteral("0001"));
        unit(QString(), QStringLiteral("0001"));
        ScriptedPrompts prompts;
        prompts.answer(true);
        if (c.warned)
            prompts.acknowledge();
        BrEqp1Form form(state, folder.dbf(), nullptr);
        form.show();
        kit::TableModel& kinds = form.grid()->rows();
        for (int r = 0; r < kinds.rowCount(); ++r)
            if (kinds.data(kinds.index(r, 0)).toString().trimmed() == c.name)
                form.grid()->setCurrentIndex(kinds.index(r, 0));
        click(&form, "delete");
        form.leave();
        EXPECT_EQ(passportRows(QStringLiteral("w_equipm")).size(), 1);
        for (const char* table : {"w_eqp1", "w_cli", "w_opi", "w_opii"})
            EXPECT_EQ(left(table), c.left) << table;
    }
}

TEST_F(EquipmentRegisterTest, ANewUnitIsNumberedPastTheLargestUntil9999IsInUse)
{
    struct Case {
        const char* what;
        QStringList inUse;
        QString next; // empty: refused
    };
    const Case cases[] = {
        {"the first unit", {}, QStringLiteral("0001")},
        {"freed numbers below the largest stay free", {QStringLiteral("0002"), QStringLiteral("0007")}, QStringLiteral("0008")},
        {"9999 in use", {QStringLiteral("0003"), QStringLiteral("9999")}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        workNext();
        for (const QString& num : c.inUse)
            unit(QStringLiteral("01"), num, QStringLiteral("Unit ") + num);
        unit(QStringLiteral("02"), QStringLiteral("0100"), QStringLiteral("другого вида"));
        EquipmentRegister reg(state, folder.dbf());
        reg.c_sn = QStringLiteral("01");
        const std::optional<QString> next = reg.nextUnitNumber(reg.c_sn);
        EXPECT_EQ(next.value_or(QString()), c.next);
        if (c.next.isEmpty()) {
            ScriptedPrompts prompts;
            prompts.acknowledge();
            BrEqp2Form units(reg);
            click(&units, "add");
            EXPECT_EQ(prompts.messages().size(), 1);
            EXPECT_EQ(passportRows(QStringLiteral("w_eqp1")).size(), c.inUse.size() + 1) << "nothing added";
        }
    }
}

TEST_F(EquipmentRegisterTest, TheUnitCardDeletesANamelessUnitAndStoresTheKindOfSourceOnLeaving)
{
    unit(QStringLiteral("01"), QStringLiteral("0001"));
    unit(QStringLiteral("01"), QStringLiteral("0002"), QString());
    EquipmentRegister reg(state, folder.dbf());
    reg.c_sn = QStringLiteral("01");
    ASSERT_TRUE(reg.seekUnit(QStringLiteral("РУМ-20")));
    {
        EqpAddForm card(reg);
        EXPECT_TRUE(card.detail(2)->isEnabled());
        EXPECT_FALSE(card.detail(3)->isEnabled());
        child<QRadioButton>(&card, QStringLiteral("opgrv3"))->click();
        EXPECT_FALSE(card.detail(2)->isEnabled());
        EXPECT_TRUE(card.detail(3)->isEnabled());
        EXPECT_FALSE(card.detail(1)->isEnabled());
        card.leave();
    }
    EXPECT_EQ(passportRows(QStringLiteral("w_eqp1")).value(0).value(QStringLiteral("opgrv")).toInt(), 3);
    ASSERT_TRUE(reg.seekUnit(QString()));
    ScriptedPrompts prompts;
    prompts.acknowledge();
    {
        EqpAddForm card(reg);
        card.leave();
    }
    EXPECT_EQ(prompts.messages(), (QList<QStringList>{{QStringLiteral("Не введено наименование оборудования!"),
                                                       QStringLiteral("Информация   УДАЛЯЕТСЯ!")}}));
    for (const char* table : {"w_eqp1", "w_cli", "w_opi", "w_opii"})
        EXPECT_EQ(left(table), QStringList{QStringLiteral("01/0001")}) << table;
}

TEST_F(EquipmentRegisterTest, TheUnitListRefusesANamelessUnitAndReconcilesTheCount)
{
    kind(xray, QStringLiteral("01"), 5);
    unit(QStringLiteral("01"), QStringLiteral("0001"), QString());
    unit(QStringLiteral("01"), QStringLiteral("0002"));
    EquipmentRegister reg(state, folder.dbf());
    reg.c_name = xray;
    reg.c_sn = QStringLiteral("01");
    BrEqp2Form units(reg);
    units.show();
    ScriptedPrompts prompts;
    prompts.acknowledge().answer(true);
    units.leave();
    EXPECT_TRUE(units.isVisible()) << "a unit without a name";
    reg.w_eqp1.goTo(units.grid()->rows().recnoAt(units.grid()->currentIndex().row()));
    reg.w_eqp1.setValue(u"name1", QStringLiteral("ДРГ-01"));
    units.leave();
    EXPECT_FALSE(units.isVisible());
    EXPECT_EQ(prompts.messages(), QList<QStringList>{{QStringLiteral("Не заполнено поле в таблице!")}});
    EXPECT_EQ(passportRows(QStringLiteral("w_equipm")).value(0).value(QStringLiteral("number")).toInt(), 2);
}

// A unit renamed in its cell moves at once to its place in the name order,
// the cursor going with it.
TEST_F(EquipmentRegisterTest, AUnitRenamedInItsCellMovesToItsPlace)
{
    kind(xray, QStringLiteral("01"), 3);
    unit(QStringLiteral("01"), QStringLiteral("0001"), QStringLiteral("Арфа"));
    unit(QStringLiteral("01"), QStringLiteral("0002"), QStringLiteral("Бор"));
    unit(QStringLiteral("01"), QStringLiteral("0003"), QStringLiteral("Вал"));
    EquipmentRegister reg(state, folder.dbf());
    reg.c_name = xray;
    reg.c_sn = QStringLiteral("01");
    BrEqp2Form units(reg);
    units.show();
    kit::RowGrid* grid = units.grid();
    const auto names = [&] {
        QStringList shown;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            shown << grid->model()->index(r, 0).data().toString();
        return shown;
    };
    ASSERT_EQ(names(), (QStringList{QStringLiteral("Арфа"), QStringLiteral("Бор"), QStringLiteral("Вал")}));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Гиря"));
    testing_support::focusOn(child<QPushButton>(&units, QStringLiteral("refine"))); // the cell is left
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Бор"), QStringLiteral("Вал"), QStringLiteral("Гиря")}));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(reg.w_eqp1.trimmedText(u"num"), QStringLiteral("0001"));
}

TEST_F(EquipmentRegisterTest, AnArchivedPassportIsOnlyViewed)
{
    workNext(true);
    kind(xray, QString());
    BrEqp1Form form(state, folder.dbf(), nullptr);
    form.show();
    EXPECT_FALSE(child<QPushButton>(&form, QStringLiteral("add"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&form, QStringLiteral("delete"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&form, QStringLiteral("refine"))->isEnabled());
    testing_support::whenModal([](QWidget* units) {
        EXPECT_EQ(child<QPushButton>(units, QStringLiteral("refine"))->text(), QStringLiteral("Просмотреть"));
        EXPECT_FALSE(child<QPushButton>(units, QStringLiteral("add"))->isEnabled());
        qobject_cast<kit::Form*>(units)->leave();
    });
    click(&form, "refine");
    EXPECT_EQ(passportRows(QStringLiteral("w_equipm")).value(0).value(QStringLiteral("sn")).toString().trimmed(), QString())
        << "codes are not refreshed";
}

TEST_F(EquipmentRegisterTest, SealedSourcesAreNumberedWithinTheirUnitAndNeedATypeToLeave)
{
    unit(QStringLiteral("01"), QStringLiteral("0001")); // its sources numbered 0001
    unit(QStringLiteral("01"), QStringLiteral("0002"));
    EquipmentRegister reg(state, folder.dbf());
    reg.c_sn = QStringLiteral("01");
    reg.n_num = QStringLiteral("0001");
    EXPECT_EQ(reg.nextSourceNumber(reg.w_cli).value_or(QString()), QStringLiteral("0002"));
    SourceList sources(reg, SourceList::Sealed);
    sources.show();
    ScriptedPrompts prompts;
    prompts.acknowledge().answer(true);
    testing_support::whenModal([](QWidget* card) {
        EXPECT_EQ(card->windowTitle(), QStringLiteral("Закрытый радионуклидный источник"));
        qobject_cast<kit::Form*>(card)->leave();
    });
    click(&sources, "add");
    EXPECT_EQ(sources.grid()->rows().rowCount(), 2);
    sources.leave();
    EXPECT_TRUE(sources.isVisible()) << "sources without a type";
    testing_support::whenModal([](QWidget* card) { child<QPushButton>(card, QStringLiteral("removeSource"))->click(); });
    click(&sources, "refine");
    EXPECT_EQ(prompts.shown().value(1).lines,
              QStringList{QStringLiteral("Удалить информации о закрытом источнике излучения?")});
    // The refusal made the first source without a type current: that one is gone.
    QStringList numbers;
    for (const QVariantMap& r : passportRows(QStringLiteral("w_cli")))
        numbers << r.value(QStringLiteral("num")).toString() + u'.' + r.value(QStringLiteral("num1")).toString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("0002.0001"), QStringLiteral("0001.0002")}));
}

TEST_F(EquipmentRegisterTest, AnOpenSourceGoesWithItsCompositionAlone)
{
    unit(QStringLiteral("01"), QStringLiteral("0001"));
    const QVariantMap other = row({{QStringLiteral("sn"), QStringLiteral("01")}, {QStringLiteral("num"), QStringLiteral("0001")},
                                   {QStringLiteral("num1"), QStringLiteral("0002")}, {QStringLiteral("nucl"), QStringLiteral("I-131")}});
    append(QStringLiteral("w_opi"), other);
    append(QStringLiteral("w_opii"), other);
    EquipmentRegister reg(state, folder.dbf());
    reg.c_sn = QStringLiteral("01");
    reg.n_num = QStringLiteral("0001");
    auto composition = [this] {
        QStringList out;
        for (const QVariantMap& r : passportRows(QStringLiteral("w_opii")))
            out << r.value(QStringLiteral("num1")).toString();
        return out;
    };
    {
        ASSERT_TRUE(reg.seekSource(reg.w_opi, QStringLiteral("0002")));
        BrOpiForm card(reg);
        child<QPushButton>(&card, QStringLiteral("add"))->click();
        EXPECT_EQ(composition(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0002")}));
        ScriptedPrompts prompts;
        prompts.answer(true);
        child<QPushButton>(&card, QStringLiteral("removeSource"))->click();
        EXPECT_EQ(prompts.shown().value(0).lines, QStringList{QStringLiteral("Удалить информацию об открытом источнике излучения?")});
    }
    EXPECT_EQ(composition(), QStringList{QStringLiteral("0001")});
    SourceList sources(reg, SourceList::Open);
    ASSERT_EQ(sources.grid()->rows().rowCount(), 1);
    ScriptedPrompts prompts;
    prompts.answer(true);
    child<QPushButton>(&sources, QStringLiteral("delete"))->click();
    EXPECT_TRUE(passportRows(QStringLiteral("w_opi")).isEmpty());
    EXPECT_EQ(composition(), QStringList{});
    EXPECT_EQ(left("w_cli"), QStringList{QStringLiteral("01/0001")}) << "the sealed source stays";
}

} // namespace
} // namespace territorial::test
