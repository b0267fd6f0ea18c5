#pragma once

#include <QObject>

class QWidget;

namespace territorial {

// Makes a text box select its whole content whenever the cursor enters it.
void selectOnEntry(QWidget* edit);

class SelectOnEntry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace territorial
