#pragma once

#include <QObject>

#include <functional>

class QEventLoop;

namespace kit {

// The menu-level wait of a program. run() repeats passes while the code is
// above 0: the program's pass (reindex on 1, rebuild the menu...) then a wait
// for the user's actions. endPrg() records a code and ends the wait once the
// user action that called it has returned with all its forms closed; the code
// of the last endPrg() call of the wait is the next pass's code, whatever the
// code variable was set to in between (forms use it as a done flag).
class StartLoop : public QObject {
    Q_OBJECT
public:
    // `code` is the program's own variable (gnfin); it is read at start and
    // written at every endPrg() and at the end of each wait.
    explicit StartLoop(int& code, QObject* parent = nullptr);
    ~StartLoop() override;

    void run(const std::function<void(int code)>& pass);
    void endPrg(int code);

    bool waiting() const { return loop_ != nullptr; }
    bool ending() const { return ending_; }

private:
    void check();

    int& code_;
    int recorded_ = 0;
    bool ending_ = false;
    int level_ = 0;
    QEventLoop* loop_ = nullptr;
    QMetaObject::Connection idle_;
};

} // namespace kit
