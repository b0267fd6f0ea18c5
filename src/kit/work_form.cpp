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
    if (!started_) {
        started_ = true;
        // After the form is on screen, so the user sees it while the work runs.
        QTimer::singleShot(0, this, &WorkForm::runOnce);
    }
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
