#include "territorial/passport/edt_p1on.h"

#include "form_driver.h"
#include "kit/row_grid.h"
#include "scripted_prompts.h"
#include "working_passport.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

class KindsOfWork : public WorkingPassport {
protected:
    void open(const QStringList& works, const QVariantMap& card = {}, bool archived = false)
    {
        workNext(archived, card);
        for (const QString& w : works)
            append(QStringLiteral("w_type"), row({{QStringLiteral("type"), w}}));
        form = std::make_unique<EdtP1onForm>(state, folder.dbf());
        form->show();
    }
    QVariantMap row(QVariantMap values) const
    {
        values.insert(QStringLiteral("year"), state.gnyearw);
        values.insert(QStringLiteral("cod"), state.gccodpr);
        return values;
    }
    QStringList column(const char* table, const char* field) const
    {
        QStringList out;
        for (const QVariantMap& r : passportRows(QString::fromLatin1(table)))
            out << r.value(QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
    void add() { child<QPushButton>(form.get(), QStringLiteral("add"))->click(); }
    int classes() const { return card().value(QStringLiteral("class_1")).toInt(); }

    std::unique_ptr<EdtP1onForm> form;
};

TEST_F(KindsOfWork, TheOpenSourcePageAndItsCounts)
{
    struct Case {
        const char* what;
        QStringList works;
        bool open;
    };
    const Case cases[] = {
        {"no kind of work", {}, false},
        {"the entry itself", {QStringLiteral("работа с закрытыми ИИИ"), QStringLiteral("работа с открытыми ИИИ")}, true},
        {"trimmed, it only begins with it", {QStringLiteral("  работа с открытыми ИИИ 2 класса")}, true},
        {"sealed sources only", {QStringLiteral("работа с закрытыми ИИИ")}, false},
        {"not at the beginning", {QStringLiteral("прочее: работа с открытыми ИИИ")}, false},
    };
    const QVariantMap counts{{QStringLiteral("class_1"), 4}, {QStringLiteral("class_2"), 5}, {QStringLiteral("class_3"), 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.works, counts);
        EXPECT_EQ(form->pages()->isTabEnabled(EdtP1onForm::Classes), c.open);
        EXPECT_EQ(classes(), 4) << "opening changes no count";
        form->pages()->setCurrentIndex(EdtP1onForm::Activity);
        EXPECT_EQ(classes(), c.open ? 4 : 0) << "leaving the first page applies the rule";
        form->leave();
    }
}

TEST_F(KindsOfWork, RemovingTheLastOpenSourceWorkClearsTheCountsWhenThePageIsLeft)
{
    open({QStringLiteral("работа с открытыми ИИИ")}, {{QStringLiteral("class_2"), 7}});
    form->pages()->setCurrentIndex(EdtP1onForm::Classes);
    EXPECT_EQ(child<QSpinBox>(form.get(), QStringLiteral("class_2"))->value(), 7);
    EXPECT_TRUE(child<QWidget>(form.get(), QStringLiteral("rowFrame"))->isHidden()) << "no rows on the classes page";
    form->pages()->setCurrentIndex(EdtP1onForm::Works);
    ScriptedPrompts prompts;
    prompts.answer(true);
    child<QPushButton>(form.get(), QStringLiteral("delete"))->click();
    EXPECT_FALSE(child<QPushButton>(form.get(), QStringLiteral("delete"))->isEnabled());
    form->pages()->setCurrentIndex(EdtP1onForm::Equipment);
    EXPECT_FALSE(form->pages()->isTabEnabled(EdtP1onForm::Classes));
    EXPECT_EQ(card().value(QStringLiteral("class_2")).toInt(), 0);
    EXPECT_EQ(child<QSpinBox>(form.get(), QStringLiteral("class_2"))->value(), 0);
}

TEST_F(KindsOfWork, FirstEntryDefaultsAndNewRows)
{
    open({QString()});
    EXPECT_EQ(column("w_type", "type"), QStringList{QStringLiteral("работа с генерирующими ИИИ")}) << "the first entry";
    EXPECT_EQ(card().value(QStringLiteral("cat")).toString(), QStringLiteral(" IV "));
    EXPECT_EQ(child<QComboBox>(form.get(), QStringLiteral("cat"))->currentText(), QStringLiteral(" IV "));
    add();
    EXPECT_EQ(column("w_type", "type").value(1), QStringLiteral("работа с генерирующими ИИИ"));
    form->pages()->setCurrentIndex(EdtP1onForm::Equipment);
    add();
    EXPECT_EQ(column("w_equipm", "name"), QStringList{QStringLiteral("Рентгеновские медицинские аппараты")})
        << "the first stored entry, not the first by name";
    EXPECT_EQ(column("w_equipm", "number"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(column("w_equipm", "sn"), QStringList{QString()}) << "the register fills the code";
    form->pages()->setCurrentIndex(EdtP1onForm::Activity);
    add();
    EXPECT_EQ(column("w_activ", "extract"), QStringList{QString()});
}

TEST_F(KindsOfWork, AnArchivedPassportIsShownAsItStands)
{
    open({QString(), QStringLiteral("работа с открытыми ИИИ")}, {}, true);
    EXPECT_TRUE(child<QWidget>(form.get(), QStringLiteral("rowFrame"))->isHidden());
    EXPECT_TRUE(form->pages()->isTabEnabled(EdtP1onForm::Classes));
    EXPECT_FALSE(child<QSpinBox>(form.get(), QStringLiteral("class_1"))->isEnabled());
    EXPECT_FALSE(child<QComboBox>(form.get(), QStringLiteral("cat"))->isEnabled());
    kit::RowGrid* works = form->grid(EdtP1onForm::Works);
    EXPECT_FALSE(works->rows().flags(works->rows().index(0, 0)) & Qt::ItemIsEditable);
    form->close();
    EXPECT_FALSE(form->isVisible()) << "the close box leaves it";
    EXPECT_EQ(column("w_type", "type").value(0), QString());
    EXPECT_EQ(card().value(QStringLiteral("cat")).toString().trimmed(), QString());
}

TEST_F(KindsOfWork, ANewKindOfWorkTakesTheEntryLastChosen)
{
    open({QStringLiteral("прочее")});
    kit::RowGrid* works = form->grid(EdtP1onForm::Works);
    const QModelIndex cell = works->rows().index(0, 0);
    std::unique_ptr<QWidget> editor(works->itemDelegate()->createEditor(works->viewport(), {}, cell));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("обращение с радиоактивными отходами")));
    works->itemDelegate()->setModelData(combo, &works->rows(), cell);
    add();
    EXPECT_EQ(column("w_type", "type"), (QStringList{QStringLiteral("обращение с радиоактивными отходами"),
                                                      QStringLiteral("обращение с радиоактивными отходами")}));
}

} // namespace
} // namespace territorial::test
