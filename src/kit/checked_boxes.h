#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kit {

// Boxes whose values are tested together whenever one of them is left. While
// the test fails the focus does not leave: it goes to the box the test names,
// which need not be the one being left (a wrong value that came in with the
// data sits in a box the user has not touched yet).
class CheckedBoxes : public QObject {
    Q_OBJECT
public:
    // The test of the box being left: the box that must take the focus (it has
    // said why itself), nullptr when the values pass.
    using Check = std::function<QWidget*(QWidget* left)>;

    explicit CheckedBoxes(Check check, QObject* parent = nullptr);

    void add(QWidget* box);
    // Runs the test as when the focused box is left (before a command that
    // leaves the form); false when the focus was kept. True when no box of
    // these has the focus.
    bool checkFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(QWidget* left);

    Check check_;
    QList<QPointer<QWidget>> boxes_;
    bool checking_ = false;
};

} // namespace kit
