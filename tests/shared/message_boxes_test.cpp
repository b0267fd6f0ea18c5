#include "shared/message_boxes.h"

#include "form_driver.h"
#include "kit/admin_password.h"
#include "kit/password_dialog.h"
#include "kit/qt_prompts.h"
#include "scripted_prompts.h"
#include "temp_program_folder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

using testing_support::ScriptedPrompts;

namespace {

TEST(SayOk, ShowsEveryTextAsALineUnderTheAttentionTitle)
{
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();
    shared::SayOk(u"Файл не найден", u" ", u"Проверьте папку");
    shared::SayOk(u"1", u"2", u"3", u"4", u"5", u"6");
    shared::SayOk(u"");

    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral(" В Н И М А Н И Е "));
    const QList<QStringList> expected = {
        {QStringLiteral("Файл не найден"), QStringLiteral(" "), QStringLiteral("Проверьте папку")},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
        {QString()},
    };
    EXPECT_EQ(prompts.messages(), expected);
}

TEST(SayYN, GivesTheAnswerAndShowsFiveLines)
{
    ScriptedPrompts prompts;
    prompts.answer(true).answer(false);
    EXPECT_TRUE(shared::SayYN(u"a", u"b", u"c", u"d", u"e"));
    EXPECT_FALSE(shared::SayYN(u"Вы УВЕРЕНЫ в своем решении!", u"", u"Проводить  операцию?"));
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].kind, ScriptedPrompts::Kind::Question);
    EXPECT_EQ(prompts.shown()[0].lines.size(), 5);
    EXPECT_EQ(prompts.shown()[1].lines,
              (QStringList{QStringLiteral("Вы УВЕРЕНЫ в своем решении!"), QString(), QStringLiteral("Проводить  операцию?")}));
}

// The real boxes, driven through the keyboard as the user would.
struct BoxCase {
    const char* name;
    Qt::Key key;
    bool expected;
};

class QtQuestion : public testing::TestWithParam<BoxCase> {};

TEST_P(QtQuestion, AnswersByKey)
{
    kit::QtPrompts qt;
    kit::Prompts::Install install(qt);
    QString title, text, yes, no;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesIsDefault = false;
    const Qt::Key key = GetParam().key;
    testing_support::whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        testing_support::pressKey(box, key);
    });
    const bool answer = shared::SayYN(u"Удалить?", u" ", u"<b>x</b>");
    EXPECT_EQ(answer, GetParam().expected);
    EXPECT_EQ(title, QStringLiteral(" В Н И М А Н И Е "));
    EXPECT_EQ(text, QStringLiteral("Удалить?\n \n<b>x</b>"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(yes, QStringLiteral("Да"));
    EXPECT_EQ(no, QStringLiteral("Нет"));
    EXPECT_TRUE(yesIsDefault);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtQuestion,
                         testing::Values(BoxCase{"EnterChoosesYes", Qt::Key_Return, true},
                                         BoxCase{"EscapeIsNo", Qt::Key_Escape, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessage, IsAWarningWithOneButton)
{
    kit::QtPrompts qt;
    kit::Prompts::Install install(qt);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QString text;
    testing_support::whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        buttons = box->buttons().size();
        text = box->text();
        testing_support::pressKey(box, Qt::Key_Return);
    });
    shared::SayOk(u"Первая", u"", u"Третья");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(text, QStringLiteral("Первая\n\nТретья"));
}

struct PasswordCase {
    const char* name;
    const char16_t* typed;
    Qt::Key closeKey;
};

class PasswordDialogCloses : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordDialogCloses, LeavesWhatWasTyped)
{
    kit::QtPrompts qt;
    kit::Prompts::Install install(qt);
    const QString typed = QString::fromUtf16(GetParam().typed);
    const Qt::Key key = GetParam().closeKey;
    QString caption, label;
    QChar echo;
    int caret = -1;
    testing_support::whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<kit::PasswordDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        label = dialog->findChild<QLabel*>()->text();
        QLineEdit* edit = dialog->edit();
        QStyleOptionFrame option;
        option.initFrom(edit);
        echo = QChar(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit));
        caret = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, edit);
        testing_support::typeText(edit, typed);
        testing_support::pressKey(edit, key);
    });
    QString g_pass = QStringLiteral("left over");
    shared::PassWord(g_pass);
    EXPECT_EQ(g_pass, typed);
    EXPECT_EQ(caption, QStringLiteral("Ввод пароля администратора"));
    EXPECT_EQ(label, QStringLiteral("Введите пароль"));
    EXPECT_EQ(echo, u'*');
    EXPECT_EQ(caret, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, PasswordDialogCloses,
                         testing::Values(PasswordCase{"Enter", u"Пароль1", Qt::Key_Return},
                                         PasswordCase{"Escape", u"secret", Qt::Key_Escape},
                                         PasswordCase{"AtOnce", u"", Qt::Key_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdminPasswordCheck, RefusesUntilSetAndOnMismatch)
{
    testing_support::TempProgramFolder dir;
    kit::AdminPassword admin = kit::AdminPassword::of(dir.folder());
    ScriptedPrompts prompts;
    prompts.acknowledge().acknowledge().acknowledge();

    const auto accepted = [&](const QString& typed) {
        QString g_pass = typed;
        const bool ok = shared::adminPasswordAccepted(admin, g_pass);
        // Wiped at once after the comparison, whatever its outcome.
        EXPECT_TRUE(g_pass.isEmpty()) << typed.toStdString();
        return ok;
    };
    EXPECT_FALSE(accepted(QStringLiteral("Код-7")));
    admin.set(QStringLiteral("Код-7"), 1000);
    EXPECT_FALSE(accepted(QString()));
    EXPECT_FALSE(accepted(QStringLiteral("код-7")));
    EXPECT_TRUE(accepted(QStringLiteral("Код-7")));

    const QList<QStringList> messages = prompts.messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].front(), QStringLiteral("Пароль администратора не установлен!"));
    EXPECT_EQ(messages[1], QStringList{QStringLiteral("Неверный пароль! В доступе отказано!")});
    EXPECT_EQ(messages[2], messages[1]);
}

} // namespace
