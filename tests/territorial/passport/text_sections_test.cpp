/*
 * Drives the passport's text sections through their modal editor and checks what ends up in the
 * card's p_ fields. A case sets up a passport with work(), queues an answer where a question is
 * expected, then calls open(), which registers an action for the modal window, runs edt_mco and
 * returns what the editor showed. The result is read back from the common table, so the checks
 * follow the text from the card to the editor and back. Answers have to be queued before open(),
 * because the editor asks its questions while that call is still running.
 */
#include "working_passport.h"

#include "form_driver.h"
#include "scripted_prompts.h"
#include "territorial/passport/edt_mco.h"
#include "territorial/passport/edt_memo.h"
#include "territorial/passport/passport_texts.h"

#include <QPlainTextEdit>

#include <functional>

namespace territorial::test {
namespace {

using testing_support::child;
using testing_support::ScriptedPrompts;

class TextSections : public WorkingPassport {
protected:
    struct Seen {
        QString text;
        bool readOnly = false;
        QString title;
    };

    // Opens a section and acts on its editor; the editor is left by its exit
    // button unless the action closed it.
    Seen open(const QString& section, const std::function<void(EdtMemo&, QPlainTextEdit&)>& act = {})
    {
        // Filled by the callback below, which has to be registered before edt_mco is called, since
        // that call does not return until the editor is closed.
        Seen seen;
        testing_support::whenModal([&](QWidget* modal) {
            auto* memo = qobject_cast<EdtMemo*>(modal);
            // A failed ASSERT leaves only this lambda, not open(), so the caller then gets a Seen
            // with empty strings.
            ASSERT_NE(memo, nullptr);
            auto* box = child<QPlainTextEdit>(memo, QStringLiteral("txt_memo"));
            // Read before act runs, so Seen holds the section as it was opened, not as the action
            // left it.
            seen.text = box->toPlainText();
            seen.readOnly = box->isReadOnly();
            seen.title = child<QPlainTextEdit>(memo, QStringLiteral("title2"))->toPlainText();
            if (act)
                act(*memo, *box);
            if (memo->isVisible())
                memo->leave();
        });
        edt_mco(state, folder.dbf(), section);
        return seen;
    }

    // Looks the card row up again on each call, so it sees what the last editor run wrote. A field
    // missing from the row reads as an empty string, just like an empty one.
    QString stored(const char* field) const { return card().value(QString::fromLatin1(field)).toString(); }

    static void typeAtEnd(QPlainTextEdit& box, const QString& text)
    {
        // Typed text goes in at the cursor, so the cursor has to be moved past the existing text
        // first.
        box.moveCursor(QTextCursor::End);
        testing_support::typeText(&box, text);
    }
};

TEST_F(TextSections, AnEmptySectionShowsItsDefaultAndStaysEmptyWhenUntouched)
{
    work(QStringLiteral("05bXWcp00001"));
    for (const char* section : {"4", "6", "7"}) {
        SCOPED_TRACE(section);
        const QString code = QString::fromLatin1(section);
        ScriptedPrompts prompts; // nothing may be asked
        // The second opening has to show the default again, which proves that leaving the first
        // one untouched changed nothing.
        for (int time = 0; time < 2; ++time) {
            const Seen seen = open(code);
            EXPECT_EQ(seen.text, textSectionDefault(code));
            EXPECT_EQ(seen.title, textSectionTitle(code));
            EXPECT_FALSE(seen.readOnly);
        }
        // The section code names the field, so section 4 is checked in p_4. The temporary byte
        // array lives until stored() has returned, which keeps the pointer valid.
        EXPECT_TRUE(stored((QStringLiteral("p_") + code).toLatin1().constData()).isEmpty());
    }
}

TEST_F(TextSections, AChangedTextIsStoredWholeOnYesAndDroppedOnNo)
{
    work(QStringLiteral("05bXWcp00001"));
    const QString changed = textSectionDefault(u"6") + u'!';
    {
        // The inner scope ends these prompts before the next set is made, so the refused and the
        // accepted run do not share answers.
        ScriptedPrompts prompts;
        prompts.answer(false);
        open(QStringLiteral("6"), [](EdtMemo&, QPlainTextEdit& box) { typeAtEnd(box, QStringLiteral("!")); });
        EXPECT_EQ(prompts.shown().value(0).lines, QStringList{QStringLiteral("Сохранить введенные изменения?")});
        // The field is still empty after No, so the next run starts from the default again and
        // ends with one exclamation mark, not two.
        EXPECT_TRUE(stored("p_6").isEmpty());
    }
    ScriptedPrompts prompts;
    prompts.answer(true);
    open(QStringLiteral("6"), [](EdtMemo&, QPlainTextEdit& box) { typeAtEnd(box, QStringLiteral("!")); });
    EXPECT_EQ(stored("p_6"), changed);
    // A stored text is shown as stored.
    EXPECT_EQ(open(QStringLiteral("6")).text, changed);
}

TEST_F(TextSections, EscapeLeavesTheEditorKeepingWhatWasTyped)
{
    work(QStringLiteral("05bXWcp00001"));
    ScriptedPrompts prompts;
    prompts.answer(true);
    open(QStringLiteral("7"), [](EdtMemo& memo, QPlainTextEdit& box) {
        typeAtEnd(box, QStringLiteral(" Да."));
        // The key is sent to the dialog, not to the text box. The editor is already closed when
        // pressKey returns, so open() skips its own leave().
        testing_support::pressKey(&memo, Qt::Key_Escape);
        EXPECT_FALSE(memo.isVisible());
    });
    EXPECT_EQ(stored("p_7"), textSectionDefault(u"7") + QStringLiteral(" Да."));
}

TEST_F(TextSections, AStoredTextComesBackExactlyAndATypedLineTakesItsLineEnd)
{
    // The two blanks before the first line end and the line end after the last line are there to
    // catch any trimming.
    const QString text = QStringLiteral("Первая строка  \r\nвторая\r\n");
    work(QStringLiteral("05bXWcp00001"), false, {{QStringLiteral("p_4"), text}});
    {
        ScriptedPrompts prompts; // untouched: nothing asked
        // The editor shows each line end as \n alone; the check on the stored field below proves
        // that the \r was not lost from the card.
        EXPECT_EQ(open(QStringLiteral("4")).text, QStringLiteral("Первая строка  \nвторая\n"));
    }
    EXPECT_EQ(stored("p_4"), text);
    ScriptedPrompts prompts;
    prompts.answer(true);
    open(QStringLiteral("4"), [](EdtMemo&, QPlainTextEdit& box) { typeAtEnd(box, QStringLiteral("третья")); });
    // The earlier line ends must still be \r\n here. Storing the editor's plain text as it stands
    // would have turned them into \n.
    EXPECT_EQ(stored("p_4"), text + QStringLiteral("третья"));
}

TEST_F(TextSections, TheConclusionIsDraftedOnAnEditablePassportOnly)
{
    // The 2 given here is expected in the drafted text as 2.000.
    work(QStringLiteral("05bXWcp00001"), false, {{QStringLiteral("prs_b6"), 2}});
    {
        ScriptedPrompts prompts;
        const Seen seen = open(QStringLiteral("8"));
        EXPECT_TRUE(seen.text.startsWith(
            QStringLiteral(" Информация, содержащаяся в радиационно-гигиеническом паспорте за 2007 год, (не) достоверна.\n")));
        EXPECT_TRUE(seen.text.contains(QStringLiteral("отмечено             2.000 случаев")));
        // Showing the draft is not storing it: without an edit the field stays empty.
        EXPECT_TRUE(stored("p_8").isEmpty());
    }
    ScriptedPrompts prompts;
    prompts.answer(true);
    open(QStringLiteral("8"), [](EdtMemo&, QPlainTextEdit& box) {
        box.moveCursor(QTextCursor::Start);
        testing_support::typeText(&box, QStringLiteral("Проверено."));
    });
    // The drafted lines end with a carriage return, and so does the typed one.
    const QString conclusion = stored("p_8");
    // The draft begins with a blank, so the word typed in front of it is followed by exactly one
    // space.
    EXPECT_TRUE(conclusion.startsWith(QStringLiteral("Проверено. Информация")));
    EXPECT_TRUE(conclusion.endsWith(u'\r'));
    EXPECT_FALSE(conclusion.contains(u'\n'));
}

TEST_F(TextSections, AnArchivedPassportsSectionsOpenReadOnlyAndEmpty)
{
    // Only p_6 has a text, so sections 4 and 8 have to open blank where an editable passport would
    // show a default or a draft.
    work(QStringLiteral("05bXWcp00001"), true, {{QStringLiteral("p_6"), QStringLiteral("Планы есть.")}});
    ScriptedPrompts prompts;
    for (const char* section : {"4", "6", "8"}) {
        SCOPED_TRACE(section);
        const Seen seen = open(QString::fromLatin1(section), [](EdtMemo&, QPlainTextEdit& box) {
            // Typing into the read-only box must change nothing, and as no answer is queued,
            // leaving must not ask about saving.
            testing_support::typeText(&box, QStringLiteral("x"));
        });
        EXPECT_TRUE(seen.readOnly);
        EXPECT_EQ(seen.text, QString::fromLatin1(section) == u"6" ? QStringLiteral("Планы есть.") : QString());
    }
    EXPECT_TRUE(stored("p_4").isEmpty());
    EXPECT_TRUE(stored("p_8").isEmpty());
    EXPECT_EQ(stored("p_6"), QStringLiteral("Планы есть."));
}

} // namespace
} // namespace territorial::test
