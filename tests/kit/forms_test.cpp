#include "kit/form.h"

#include "form_driver.h"
#include "kit/form_helpers.h"
#include "kit/russian.h"
#include "kit/status_bar_off.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using testing_support::pressKey;

namespace {

TEST(ExitButton, MarksTheLetterKhAsAccessKey)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"В ы х о д", u"В ы &х о д"},
        {u"В  ы  х  о  д", u"В  ы  &х  о  д"},
        {u"ВЫХОД", u"ВЫ&ХОД"},
        {u"Q & A", u"Q && A"},
    };
    for (const auto& [caption, expected] : cases)
        EXPECT_EQ(kit::withExitMnemonic(QString::fromUtf16(caption)), QString::fromUtf16(expected));
}

class RefusingForm : public kit::Form {
public:
    using kit::Form::Form;
    bool allow = false;
    int asked = 0;

protected:
    bool canLeave() override
    {
        ++asked;
        return allow;
    }
};

TEST(Form, WithoutCloseBoxOnlyTheExitButtonCloses)
{
    RefusingForm form(kit::Form::Closable::No);
    form.allow = true;
    QPushButton* exit = form.addExitButton(QStringLiteral("В ы х о д"));
    EXPECT_EQ(exit->text(), QStringLiteral("В ы &х о д"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    form.show();
    pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close(); // the window manager's close box, shown anyway
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.asked, 0);
    exit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(Form, EscapeClosesAClosableFormUnlessLeavingIsRefused)
{
    RefusingForm form(kit::Form::Closable::Yes);
    form.show();
    pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    form.close();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.asked, 2);
    form.allow = true;
    pressKey(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, HidesItselfWhileTheFormItOpenedRuns)
{
    kit::Form parent(kit::Form::Closable::Yes);
    parent.show();
    QDialog child(&parent);
    bool parentVisibleMeanwhile = true;
    testing_support::whenModal([&](QWidget* w) {
        parentVisibleMeanwhile = parent.isVisible();
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(parent.runChild(child), QDialog::Accepted);
    EXPECT_FALSE(parentVisibleMeanwhile);
    EXPECT_TRUE(parent.isVisible());
}

TEST(StatusBarOff, RestoresWhatWasThereHoweverTheWorkEnds)
{
    QMainWindow window;
    window.statusBar();
    window.show();
    try {
        kit::StatusBarOff off(window.statusBar());
        EXPECT_FALSE(window.statusBar()->isVisible());
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(window.statusBar()->isVisible());
    window.statusBar()->hide();
    {
        kit::StatusBarOff off(window.statusBar());
    }
    EXPECT_FALSE(window.statusBar()->isVisible());
    kit::StatusBarOff none(nullptr);
}

TEST(FormHelpers, BuddiesSpinnersAndTypedCombos)
{
    QWidget form;
    auto* input = new QLineEdit(&form);
    EXPECT_EQ(kit::labelFor(QStringLiteral("&Фамилия"), input, &form)->buddy(), input);
    QSpinBox* spin = kit::makeSpinner(1, 12, &form);
    spin->setValue(40);
    EXPECT_EQ(spin->value(), 12);
    QComboBox* combo = kit::makeTypedCombo({QStringLiteral("1"), QStringLiteral("2")}, &form);
    form.show();
    testing_support::focusOn(combo);
    combo->lineEdit()->clear();
    testing_support::typeText(combo->lineEdit(), QStringLiteral("Свой"));
    pressKey(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Свой"));
    EXPECT_EQ(combo->count(), 2);
}

TEST(Russian, FileDialogButtonsSpeakRussian)
{
    ASSERT_TRUE(kit::installRussian(*qApp));
    QFileDialog dialog(nullptr, QStringLiteral("Выбор архива"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts.append(b->text().remove(u'&'));
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Открыть"), QStringLiteral("Отмена")}));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
}

} // namespace
