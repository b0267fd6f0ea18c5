#include "kit/work_form.h"

#include "kit/guard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kit {

WorkForm::WorkForm(const QString& objectName, const QString& caption, const QStringList& lines,
                   std::function<void()> work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , work_(std::move(work))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (const QString& text : lines) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setMinimumWidth(360);
}

void WorkForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Should the window never be painted (not exposed), the work runs all the same.
    QTimer::singleShot(1000, this, &WorkForm::start);
}

void WorkForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Once the form is painted, so that the user reads it while the work runs:
    // mapped but not yet painted, a window shows black under X.
    QTimer::singleShot(0, this, &WorkForm::start);
}

void WorkForm::start()
{
    if (started_)
        return;
    started_ = true;
    runOnce();
}

void WorkForm::runOnce()
{
    // Whatever the work throws is shown by the guard; the form closes either way.
    runGuarded(work_);
    done_ = true;
    accept();
}

void WorkForm::closeEvent(QCloseEvent* event)
{
    if (!done_)
        event->ignore();
}

void WorkForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace kit
