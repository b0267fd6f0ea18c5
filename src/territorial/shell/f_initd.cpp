#include "territorial/shell/f_initd.h"

#include "territorial/shell/integrity_check.h"

#include "shared/message_boxes.h"

#include "kit/guard.h"
#include "kit/status_bar_off.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace territorial {

F_InitD::F_InitD(State& state, QString dbfFolder, QStringList startFailure, QStatusBar* statusBar, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , state_(state)
    , dbfFolder_(std::move(dbfFolder))
    , startFailure_(std::move(startFailure))
    , statusBar_(statusBar)
{
    setObjectName(QStringLiteral("F_InitD"));
    setWindowTitle(QStringLiteral("Инициализация программы"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (const QString& text : {QStringLiteral("Пожалуйста, подождите!"), QStringLiteral("Идет проверка целостности информации")}) {
        auto* label = new QLabel(text, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setMinimumWidth(360);
}

void F_InitD::check(State& state, const QString& dbfFolder, const QStringList& startFailure)
{
    state.idate = QDate::currentDate();
    state.gncurryear = state.idate.year();
    state.gm3 = false;
    const QStringList failure = startFailure.isEmpty() ? IntegrityCheck::run(dbfFolder) : startFailure;
    if (!failure.isEmpty()) {
        shared::sayOkLines(failure);
        state.gm3 = true;
    } else {
        Init_vD(state);
    }
}

void F_InitD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        // After the form is on screen, so the user sees it while the check works.
        QTimer::singleShot(0, this, &F_InitD::runOnce);
    }
}

void F_InitD::runOnce()
{
    {
        const kit::StatusBarOff off(statusBar_);
        // Whatever stops the check, the program goes on with the service pads only.
        if (!kit::runGuarded([this] { check(state_, dbfFolder_, startFailure_); }))
            state_.gm3 = true;
    }
    done_ = true;
    accept();
}

void F_InitD::closeEvent(QCloseEvent* event)
{
    if (!done_)
        event->ignore();
}

void F_InitD::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return; // Escape would reject the form before the check has run
    QDialog::keyPressEvent(event);
}

} // namespace territorial
