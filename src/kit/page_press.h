#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kit {

// An action run by a press of the pointer anywhere on an area (a page of
// figures that a click recomputes). One press runs it once, whether it lands on
// the area or on a child of it that passes it on to the area; a press while the
// action runs (inside its message boxes) runs nothing. The action runs after the
// press, through the guard.
class PagePress final : public QObject {
    Q_OBJECT
public:
    // Watches the area and the children it has now; owned by the area.
    static PagePress* watch(QWidget* area, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PagePress(QWidget* area, std::function<void()> action);
    void run();

    std::function<void()> action_;
    bool pending_ = false;
    bool running_ = false;
};

} // namespace kit
