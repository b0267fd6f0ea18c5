#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/passport/edt_p01o.h"

#include <QComboBox>
#include "kit/date_box.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::focusOn;
using testing_support::ScriptedPrompts;
using testing_support::typeText;

const QStringList badOkpo = {QStringLiteral("НЕПРАВИЛЬНЫЙ номер ОКПО!"), QString(), QStringLiteral("Проверьте    информацию!")};

class Card : public WorkingPassport {
protected:
    void work(const QString& cod, bool archived, const QVariantMap& card)
    {
        WorkingPassport::work(cod, archived, card);
        append(QStringLiteral("all_org2"), {{QStringLiteral("year"), state.gnyearw}, {QStringLiteral("cod"), cod},
                                            {QStringLiteral("s_name"), QStringLiteral("В реестре")}});
    }

    static void exit(EdtP01o& form) { child<QPushButton>(&form, QStringLiteral("exit"))->click(); }
    template <typename T>
    static T* box(const EdtP01o& form, const char* field)
    {
        return child<T>(&form, QString::fromLatin1(field));
    }
};

TEST_F(Card, AnEmptyShortNameKeepsTheCardOpenOnItsFirstPage)
{
    work(QStringLiteral("05bXWcp00001"), false, {{QStringLiteral("okpo"), QStringLiteral("12345678")}});
    ScriptedPrompts prompts;
    prompts.acknowledge();
    EdtP01o form(state, folder.dbf());
    form.show();
    auto* pages = child<QTabWidget>(&form, QStringLiteral("pages"));
    pages->setCurrentIndex(6);
    exit(form);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(prompts.messages(),
              QList<QStringList>{{QStringLiteral("Не заполнено поле \"Сокращенное наименование организации\" ")}});

    // Typed and not yet left: the exit takes it. The register keeps its own short name.
    focusOn(box<QLineEdit>(form, "s_name"));
    typeText(box<QLineEdit>(form, "s_name"), QStringLiteral("ЗМ"));
    exit(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(card().value(QStringLiteral("s_name")).toString().trimmed(), QStringLiteral("ЗМ"));
    EXPECT_EQ(folder.rows(QStringLiteral("all_org2")).value(0).value(QStringLiteral("s_name")).toString().trimmed(),
              QStringLiteral("В реестре"));
}

TEST_F(Card, AnInvalidOkpoWarnsOnLeavingItsBoxAndOnExitAndStays)
{
    work(QStringLiteral("05bXWcp00001"), false, {{QStringLiteral("s_name"), QStringLiteral("ЗМ")}});
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    EdtP01o form(state, folder.dbf());
    form.show();
    child<QTabWidget>(&form, QStringLiteral("pages"))->setCurrentIndex(2);
    auto* okpo = box<QLineEdit>(form, "okpo");
    focusOn(okpo);
    typeText(okpo, QStringLiteral("1234567"));
    focusOn(box<QLineEdit>(form, "okdp"));
    EXPECT_EQ(prompts.messages(), QList<QStringList>{badOkpo});
    // Left again without a change: warned again.
    focusOn(okpo);
    focusOn(box<QLineEdit>(form, "okdp"));
    EXPECT_EQ(prompts.messages().size(), 2);
    exit(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(prompts.messages(), (QList<QStringList>{badOkpo, badOkpo, badOkpo}));
    EXPECT_EQ(card().value(QStringLiteral("okpo")).toString().trimmed(), QStringLiteral("1234567"));

    // A valid code passes in silence.
    EdtP01o again(state, folder.dbf());
    again.show();
    okpo = box<QLineEdit>(again, "okpo");
    focusOn(okpo);
    okpo->selectAll();
    typeText(okpo, QStringLiteral("12345678"));
    focusOn(box<QLineEdit>(again, "okdp"));
    exit(again);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(card().value(QStringLiteral("okpo")).toString().trimmed(), QStringLiteral("12345678"));
}

TEST_F(Card, AnArchivedPassportsCardIsDisabledAndLeavesWithoutChecks)
{
    work(QStringLiteral("05bXWmp00001"), true, {{QStringLiteral("okpo"), QStringLiteral("1")}});
    ScriptedPrompts prompts; // no short name, a bad code: nothing said
    EdtP01o form(state, folder.dbf());
    form.show();
    int inputs = 0;
    for (QWidget* input : child<QTabWidget>(&form, QStringLiteral("pages"))->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(input->parent()) || qobject_cast<QAbstractSpinBox*>(input->parent()))
            continue; // the line inside a list or a date box
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<QPlainTextEdit*>(input) || qobject_cast<QComboBox*>(input)) {
            ++inputs;
            EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
        }
    }
    EXPECT_EQ(inputs, 35); // every box of the seven pages
    EXPECT_FALSE(box<kit::DateBox>(form, "date_us")->isEnabled());
    exit(form);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Card, TheCompilerOfForm3IsAMedicalOrganisationsOnly)
{
    for (const char* cod : {"05bXWmp00001", "05bXWcp00002"}) {
        SCOPED_TRACE(cod);
        const bool medical = cod[5] == 'm';
        work(QString::fromLatin1(cod), false, {{QStringLiteral("s_name"), QStringLiteral("ЗМ")}});
        EdtP01o form(state, folder.dbf());
        form.show();
        child<QTabWidget>(&form, QStringLiteral("pages"))->setCurrentIndex(5);
        for (const char* field : {"post3", "name3", "phone3"}) {
            EXPECT_EQ(box<QWidget>(form, field)->isVisible(), medical) << field;
            EXPECT_EQ(box<QWidget>(form, field)->isEnabled(), medical) << field;
        }
        EXPECT_TRUE(box<QWidget>(form, "name1")->isVisible());
    }
}

TEST_F(Card, TheKindIsChosenFromTheListOfKindsInItsOrder)
{
    work(QStringLiteral("05bXWmp00001"), false,
         {{QStringLiteral("s_name"), QStringLiteral("ЗМ")}, {QStringLiteral("type"), QStringLiteral("медучреждения")}});
    EdtP01o form(state, folder.dbf());
    form.show();
    auto* kind = box<QComboBox>(form, "type");
    QStringList offered;
    for (int i = 0; i < kind->count(); ++i)
        offered << kind->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("медучреждения"), QStringLiteral("научные и учебные"),
                                    QStringLiteral("промышленные"), QStringLiteral("геологоразведочные и добывающие"),
                                    QStringLiteral("таможенные"), QStringLiteral("прочие")}));
    EXPECT_EQ(kind->currentText(), QStringLiteral("медучреждения"));
    kind->setCurrentIndex(5);
    Q_EMIT kind->activated(5);
    EXPECT_EQ(card().value(QStringLiteral("type")).toString().trimmed(), QStringLiteral("прочие"));
    // A text of the card only: the passport stays a medical one.
    EXPECT_EQ(card().value(QStringLiteral("cod")).toString(), QStringLiteral("05bXWmp00001"));
}

} // namespace
} // namespace territorial::test
