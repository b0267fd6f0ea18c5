#pragma once

#include <QSpinBox>

namespace territorial {

// The district number: the arrows step between 1 and 45; a typed number is
// taken into 0 to 45 when the box is left.
class DistrictSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit DistrictSpinBox(QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // Takes the typed text into the box's value within 0 to 45.
    void commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace territorial
