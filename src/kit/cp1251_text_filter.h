#pragma once

#include <QObject>

class QPlainTextEdit;

namespace kit {

// Keeps a multi-line box to what Windows-1251 holds: typed characters and
// input-method text it cannot hold never reach the box.
class Cp1251TextFilter : public QObject {
    Q_OBJECT
public:
    static void install(QPlainTextEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace kit
