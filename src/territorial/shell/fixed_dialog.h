#pragma once

#include <QDialog>

namespace territorial {

// A modal, movable dialog without a close box, which Escape does not close
// either: it is left only through its own button, which calls finish().
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget* parent = nullptr);

    void reject() override {}

protected:
    void finish();
    void closeEvent(QCloseEvent* event) override;

private:
    bool finishing_ = false;
};

} // namespace territorial
