/*
 * Checks the subject and district code and the forms built around it: the two first-start forms,
 * the office constants form and the about box. The first-start forms write their choice into a
 * State passed to them, so the tests click or type and then read that State. The constants form
 * works on the table serv_C instead, and its tests let the form go out of scope before reading the
 * rows back. Most tests drive the widgets by object name through the helpers of testing_support,
 * so renaming a widget breaks them.
 */
#include "shell_folder.h"

#include "territorial/shell/about_co.h"
#include "territorial/shell/const_c.h"
#include "territorial/shell/district_spin_box.h"
#include "territorial/shell/first_in.h"
#include "territorial/shell/first_nc.h"
#include "territorial/shell/installation.h"

#include "form_driver.h"
#include "scripted_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using shell_testing::ShellFolder;
using territorial::Installation;
using territorial::State;

TEST(InstallationCode, SubjectAndDistrictInBase62)
{
    // The last three characters are 46000 plus the district in base 62, with digits 0-9, a-z, A-Z.
    // District 0 gives 46000 = 11*3844 + 59*62 + 58, which is bXW; district 5 gives 46005, where
    // 58 + 5 carries over into bY1; district 45 gives bYF. Out-of-range districts are clamped to 0
    // or 45 before coding.
    struct { const char* subject; int district; const char* code; const char* registration; } cases[] = {
        {"05", 0, "05bXW", "05-0   (05bXW)"},
        {"05", 5, "05bY1", "05-5   (05bY1)"},
        {"77", 45, "77bYF", "77-45   (77bYF)"},
        {"77", 60, "77bYF", "77-45   (77bYF)"}, // taken into range
        {"01", -3, "01bXW", "01-0   (01bXW)"}};
    for (const auto& c : cases) {
        const QString code = Installation::code(QString::fromLatin1(c.subject), c.district);
        EXPECT_EQ(code, QString::fromLatin1(c.code));
        // Goes the other way from the code just checked, so a clamped district shows up as 45 or 0
        // in the number too.
        EXPECT_EQ(Installation::registrationNumber(code), QString::fromLatin1(c.registration));
    }
    // A code below 46000 (another program's numbering) is shown as it is.
    EXPECT_EQ(Installation::registrationNumber(QStringLiteral("0501P")), QStringLiteral("05-113   (0501P)"));
}

TEST(FirstStartForms, SubjectGridTakesTheCurrentRow)
{
    State state;
    const QList<territorial::Subject> subjects = {{QStringLiteral("01"), QStringLiteral("Республика Адыгея")},
        {QStringLiteral("05"), QStringLiteral("Республика Дагестан")}};
    territorial::First_In form(subjects, state);
    QTableView* grid = testing_support::child<QTableView>(&form, QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->currentIndex().column(), 1); // opens in the name column
    // Asks for column 0 on purpose: the row must change to the second subject while the cursor is
    // sent back to column 1.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(grid->currentIndex().column(), 1); // the code column takes no cursor
    testing_support::child<QPushButton>(&form, QStringLiteral("confirm"))->click();
    EXPECT_EQ(state.gccodt, QStringLiteral("05"));
    EXPECT_EQ(state.name_ter, QStringLiteral("Республика Дагестан"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(FirstStartForms, NeitherCanBeClosedButThroughTheirButton)
{
    State state;
    territorial::First_NC form(state);
    form.show();
    // Escape reaches a dialog as reject(), while the window's close button goes through close(),
    // so both ways have to be held shut.
    form.reject(); // Escape
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());
}

TEST(FirstStartForms, DistrictIsTakenIntoRangeWhenLeft)
{
    struct { const char16_t* typed; int value; } cases[] = {{u"60", 45}, {u"-3", 0}, {u"7", 7}, {u"0", 0}};
    for (const auto& c : cases) {
        State state;
        territorial::First_NC form(state);
        form.show();
        territorial::DistrictSpinBox* spin = form.spinner();
        EXPECT_EQ(spin->value(), 0);
        QLineEdit* text = spin->findChild<QLineEdit*>();
        testing_support::focusOn(text);
        // Selecting the text first makes the typed digits replace the 0 shown at the start instead
        // of joining it.
        text->selectAll();
        testing_support::typeText(text, QString::fromUtf16(c.typed));
        testing_support::child<QPushButton>(&form, QStringLiteral("confirm"))->click();
        EXPECT_EQ(state.codorg, c.value) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST(FirstStartForms, ArrowsStepBetweenOneAndFortyFive)
{
    territorial::DistrictSpinBox spin;
    // Zero can be the value but the arrows do not lead back to it: a step up from 0 gives 1, and a
    // step down from 1 stays at 1. At the top 45 + 1 stays at 45, and a step of -3 from 10 lands
    // on 7.
    struct { int from, steps, to; } cases[] = {{0, 1, 1}, {1, -1, 1}, {44, 1, 45}, {45, 1, 45}, {10, -3, 7}};
    for (const auto& c : cases) {
        spin.setValue(c.from);
        spin.stepBy(c.steps);
        EXPECT_EQ(spin.value(), c.to) << c.from << " " << c.steps;
    }
}

TEST(OfficeConstants, DefaultPostIsWrittenOnOpeningAndEditsGoToTheTable)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    {
        // The form is built and destroyed without being shown, so the default post has to be
        // written by that alone.
        territorial::ConstC form(f.dbf());
    }
    QList<QVariantMap> rows = f.rows(QStringLiteral("serv_C"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(QStringLiteral("post_doc")).toString().trimmed(), QStringLiteral("Главный государственный санитарный врач"));

    {
        territorial::ConstC form(f.dbf());
        form.show();
        EXPECT_TRUE(testing_support::child<QLineEdit>(&form, QStringLiteral("region"))->isReadOnly());
        auto* city = testing_support::child<QLineEdit>(&form, QStringLiteral("city"));
        ASSERT_TRUE(city);
        testing_support::focusOn(city);
        testing_support::typeText(city, QStringLiteral("Тверь"));
        // Only what Windows-1251 holds is taken by the box.
        auto* post = testing_support::child<QPlainTextEdit>(&form, QStringLiteral("post_doc"));
        testing_support::focusOn(post);
        // The default post written by the first form is still in the box, so it is selected to be
        // replaced.
        post->selectAll();
        // The last character does not exist in Windows-1251 and must be dropped as it is typed,
        // leaving the four letters expected in the table below.
        testing_support::typeText(post, QStringLiteral("Врач漢"));
        // Escape leaves the form; the box still being edited is written first.
        testing_support::pressKey(post, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    }
    rows = f.rows(QStringLiteral("serv_C"));
    EXPECT_EQ(rows[0].value(QStringLiteral("city")).toString().trimmed(), QStringLiteral("Тверь"));
    EXPECT_EQ(rows[0].value(QStringLiteral("post_doc")).toString().trimmed(), QStringLiteral("Врач"));
}

TEST(OfficeConstants, OpensOnTheFirstBoxAndTabGoesDownTheForm)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    territorial::ConstC form(f.dbf());
    form.show();
    // QApplication::focusWidget() follows the active window, so the form is activated and the
    // events processed before the focus is read.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    QStringList visited;
    // Each turn notes the focused widget before pressing Tab, so the first name is where the form
    // opened. The loop also ends if nothing has the focus, which avoids using a null widget.
    for (int i = 0; i < 7 && QApplication::focusWidget(); ++i) {
        visited.append(QApplication::focusWidget()->objectName());
        testing_support::pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The read-only region box is not among the stops. A plain text edit takes Tab as a character
    // by default, so post_doc and zakl are in the order only if they pass the key on.
    EXPECT_EQ(visited, (QStringList{QStringLiteral("district"), QStringLiteral("city"), QStringLiteral("cod_phone"),
        QStringLiteral("post_doc"), QStringLiteral("name_doc"), QStringLiteral("zakl"), QStringLiteral("exit")}));
}

// The doctor's post stored with its trailing blanks: what is typed after its end is kept.
TEST(OfficeConstants, KeyboardAloneAppendsToThePostAndLeaves)
{
    const ShellFolder f;
    testing_support::ScriptedPrompts prompts;
    const QString post = QStringLiteral("Главный государственный санитарный врач");
    {
        territorial::ConstC form(f.dbf());
        form.show();
        QApplication::setActiveWindow(&form);
        auto* district = testing_support::child<QLineEdit>(&form, QStringLiteral("district"));
        testing_support::focusOn(district);
        for (const QString& button : testing_support::buttonsOf(&form))
            EXPECT_TRUE(testing_support::tabWalk(&form).contains(button)) << button.toStdString();
        // The walk above moves the focus, so it is set back to give the Enter presses a known
        // start: district to city, then city to cod_phone.
        testing_support::focusOn(district);
        // Enter in a box moves on, as Tab does.
        for (int i = 0; i < 2; ++i)
            testing_support::pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("cod_phone"));
        auto* postBox = testing_support::child<QPlainTextEdit>(&form, QStringLiteral("post_doc"));
        // The field pads the post with blanks, and the box must show it without them. Otherwise
        // End would put the cursor behind the padding and the added word would follow a long gap
        // or not fit.
        EXPECT_EQ(postBox->toPlainText(), post);
        testing_support::focusOn(postBox);
        postBox->moveCursor(QTextCursor::End);
        testing_support::typeText(postBox, QStringLiteral(" района"));
        auto* exit = testing_support::child<QPushButton>(&form, QStringLiteral("exit"));
        testing_support::focusOn(exit);
        testing_support::pressKey(exit, Qt::Key_Return);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(f.rows(QStringLiteral("serv_C"))[0].value(QStringLiteral("post_doc")).toString().trimmed(),
              post + QStringLiteral(" района"));
}

TEST(AboutBox, ShowsSubjectAndRegistrationNumber)
{
    State state;
    // bY1 is 46005 in base 62, so the box should show district 5.
    state.gccodpr = QStringLiteral("05bY1");
    state.name_ter = QStringLiteral("Республика Дагестан");
    territorial::About_Co form(state);
    EXPECT_EQ(testing_support::child<QLineEdit>(&form, QStringLiteral("registration"))->text(), QStringLiteral("05-5   (05bY1)"));
    EXPECT_EQ(testing_support::child<QLineEdit>(&form, QStringLiteral("name_ter"))->text(), state.name_ter);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Справка"));
}

} // namespace

namespace {

TEST(FirstStartForms, KeyboardAloneChoosesTheSubject)
{
    State state;
    territorial::First_In form({{QStringLiteral("01"), QStringLiteral("Республика Адыгея")},
                                   {QStringLiteral("02"), QStringLiteral("Республика Башкортостан")}},
        state);
    form.show();
    QTableView* grid = testing_support::child<QTableView>(&form, QStringLiteral("grid"));
    testing_support::focusOn(grid);
    // Moves from the first subject to the second, which is why 02 is expected in the State at the
    // end.
    testing_support::pressKey(grid, Qt::Key_Down);
    testing_support::pressKey(grid, Qt::Key_Escape); // does not close the form
    EXPECT_TRUE(form.isVisible());
    // A table view moves between its cells on Tab by default, which would keep a keyboard user
    // inside the grid.
    EXPECT_FALSE(grid->tabKeyNavigation()); // Tab leads on to the button
    // Return in the grid has to do what the confirm button does: store the row and close the form.
    testing_support::pressKey(grid, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.gccodt, QStringLiteral("02"));
}

} // namespace
