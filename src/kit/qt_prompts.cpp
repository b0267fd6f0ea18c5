#include "kit/qt_prompts.h"

#include "kit/keyboard_rule.h"
#include "kit/password_dialog.h"
#include "kit/window_owner.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

namespace kit {

namespace {

QWidget* owner()
{
    KeyboardRule::install();
    return ownerWindow();
}

void setUpBox(QMessageBox& box, const QString& title, const QStringList& lines)
{
    box.setWindowTitle(title);
    // Plain text always: a line that happens to look like HTML is shown as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(lines.join(u'\n'));
}

// A modal wait without a bar (the archiver tells no progress), shown only when
// the work lasts; its "Отмена" asks the work to stop.
class DialogProgress final : public Prompts::Progress {
public:
    DialogProgress(const QString& title, const QStringList& lines)
        : dialog_(lines.join(u'\n'), QStringLiteral("Отмена"), 0, 0, owner())
    {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(800);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }
    bool cancelled() override
    {
        dialog_.setValue(0); // shows the dialog once the minimum duration has passed
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<Prompts::Progress> QtPrompts::progress(const QString& title, const QStringList& lines)
{
    return std::make_unique<DialogProgress>(title, lines);
}

void QtPrompts::setUpMessage(QMessageBox& box, const QString& title, const QStringList& lines)
{
    setUpBox(box, title, lines);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
}

void QtPrompts::setUpQuestion(QMessageBox& box, const QString& title, const QStringList& lines)
{
    setUpBox(box, title, lines);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
}

void QtPrompts::message(const QString& title, const QStringList& lines)
{
    QMessageBox box(owner());
    setUpMessage(box, title, lines);
    box.exec();
}

bool QtPrompts::question(const QString& title, const QStringList& lines)
{
    QMessageBox box(owner());
    setUpQuestion(box, title, lines);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

QString QtPrompts::password(const QString& caption, const QString& label)
{
    // Owned by the window it is opened from, yet standing in the middle of the screen.
    PasswordDialog dialog(caption, label, owner());
    dialog.adjustSize();
    if (const QScreen* screen = dialog.screen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
    const QString typed = dialog.text();
    dialog.edit()->clear();
    return typed;
}

QString QtPrompts::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner(), caption, folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString QtPrompts::saveFileName(const QString& caption, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner(), caption, proposed, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace kit
