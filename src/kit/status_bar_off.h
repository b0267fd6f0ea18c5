#pragma once

#include <QPointer>
#include <QStatusBar>

namespace kit {

// Switches a status bar off during long work and puts back what it was,
// however the work ends.
class StatusBarOff {
public:
    explicit StatusBarOff(QStatusBar* bar) : bar_(bar), wasVisible_(bar && bar->isVisible())
    {
        if (bar_)
            bar_->hide();
    }
    ~StatusBarOff()
    {
        if (bar_ && wasVisible_)
            bar_->show();
    }
    StatusBarOff(const StatusBarOff&) = delete;
    StatusBarOff& operator=(const StatusBarOff&) = delete;

private:
    QPointer<QStatusBar> bar_;
    bool wasVisible_;
};

} // namespace kit
