#pragma once

#include <QDialog>

#include <functional>

namespace kit {

// A modal form that does its work once it is on screen and then closes itself;
// the user can neither close it nor escape from it meanwhile.
class WorkForm : public QDialog {
    Q_OBJECT
public:
    WorkForm(const QString& objectName, const QString& caption, const QStringList& lines, std::function<void()> work,
             QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void runOnce();

    std::function<void()> work_;
    bool started_ = false;
    bool done_ = false;
};

} // namespace kit
