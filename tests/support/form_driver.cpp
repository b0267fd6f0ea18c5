#include "form_driver.h"

#include <QStringList>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace testing_support {

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void focusOn(QWidget* widget)
{
    if (QWidget* window = widget->window(); !window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void enterText(QWidget* box, const QString& text, QWidget* next)
{
    focusOn(box);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->clear();
    typeText(box, text);
    focusOn(next);
}

QStringList tabWalk(QWidget* form)
{
    QStringList passed;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 100; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form || (i > 0 && focus == first))
            break;
        passed.append(focus->objectName());
        pressKey(focus, Qt::Key_Tab);
    }
    return passed;
}

QStringList buttonsOf(const QWidget* form)
{
    QStringList names;
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(form) && b->isEnabled())
            names.append(b->objectName());
    return names;
}

void whenModal(std::function<void(QWidget*)> act)
{
    // Polls the event loop for the dialog; a cap keeps a lost dialog from hanging the run.
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
    timer->start();
}

QStringList unnamedInputs(const QWidget& form)
{
    QStringList unnamed;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
        const QWidget* box = w->parentWidget();
        const bool part = qobject_cast<const QComboBox*>(box) || qobject_cast<const QAbstractSpinBox*>(box);
        if (input && !part && w->accessibleName().trimmed().isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

} // namespace testing_support
