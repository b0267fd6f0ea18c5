/*
 * Runs a pass, then waits in a local event loop until endPrg() has been called and check() finds
 * control back at that loop; the recorded code decides whether another pass follows.
 */
#include "kit/start_loop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace kit {

StartLoop::StartLoop(int& code, QObject* parent) : QObject(parent), code_(code) {}

StartLoop::~StartLoop()
{
    disconnect(idle_);
}

void StartLoop::run(const std::function<void(int code)>& pass)
{
    while (code_ > 0) {
        pass(code_);
        QEventLoop loop;
        loop_ = &loop;
        ending_ = false;
        // loopLevel() counts the loops already running, so this one will be one deeper: called at
        // level 1 it is 2, and a form's own exec() at 3 holds check() back.
        level_ = QThread::currentThread()->loopLevel() + 1;
        loop.exec();
        loop_ = nullptr;
        disconnect(idle_);
        code_ = recorded_;
    }
}

void StartLoop::endPrg(int code)
{
    code_ = code;
    recorded_ = code;
    // Later calls in the same wait just replace the code.
    if (!loop_ || ending_)
        return;
    ending_ = true;
    // Checked whenever the event loop goes idle: the wait ends once control is
    // back at its own level with no modal form open.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        idle_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &StartLoop::check, Qt::UniqueConnection);
    QTimer::singleShot(0, this, &StartLoop::check);
}

void StartLoop::check()
{
    if (!loop_ || !ending_)
        return;
    if (QThread::currentThread()->loopLevel() > level_ || QApplication::activeModalWidget())
        return;
    disconnect(idle_);
    loop_->quit();
}

} // namespace kit
