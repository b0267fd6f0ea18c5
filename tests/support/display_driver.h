#pragma once

#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QString>
#include <QWidget>

#include <functional>

// Helpers of the tests on a real display (the *_display_test.cpp files): what the
// window manager is asked for, read back from the X server, and the pointer and
// keyboard driven through the X server (xdotool), as a user drives them.
namespace testing_support {

// _MOTIF_WM_HINTS of a top-level window as the X server holds it.
struct MotifHints {
    enum : unsigned { Functions = 1, Decorations = 2 };
    enum : unsigned { FuncAll = 1, FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
    enum : unsigned { DecorAll = 1, DecorMinimize = 32, DecorMaximize = 64 };

    bool present = false;
    unsigned flags = 0;
    unsigned functions = 0;
    unsigned decorations = 0;

    // Whether the window manager may offer the function: the functions are
    // all allowed unless the hints list them.
    bool allows(unsigned function) const;
    QString text() const;
};
MotifHints motifHints(const QWidget* window);
// Fails the test when the window lets the window manager offer a close,
// minimise or maximise.
void expectNoCloseBoxAskedFor(const QWidget* window);

// Shows a top-level widget and waits until the window manager has mapped it
// and given it the focus; false when that does not happen in time.
bool showOnDisplay(QWidget* window);

// A click of the left button at `at` of the widget (its middle by default).
void pointerClick(const QWidget* widget, QPoint at = QPoint(-1, -1));
// Keys typed as xdotool names them ("Return", "Escape", "alt+x").
void typeKeys(const QString& keys);

// Closes every message box that comes up while it lives as a user does: once
// the box has the focus, Enter on the keyboard. Keeps the text of each box.
class BoxCloser {
public:
    BoxCloser();
    ~BoxCloser();
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    const QStringList& texts() const { return texts_; }

private:
    QTimer* timer_;
    QPointer<QWidget> last_;
    QStringList texts_;
};

// Processes events until `done` holds; false after the time.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 5000);

} // namespace testing_support
