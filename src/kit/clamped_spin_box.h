#pragma once

#include <QSpinBox>

namespace kit {

// A number box that takes whatever is typed and brings it into its range when
// it is left; the arrows step only between `stepLow` and `high`.
class ClampedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    ClampedSpinBox(int low, int high, int stepLow, QWidget* parent = nullptr);
    ClampedSpinBox(int low, int high, QWidget* parent = nullptr) : ClampedSpinBox(low, high, low, parent) {}

    void stepBy(int steps) override;
    // Takes the typed text into the box's value within the range.
    void commit();
    int clamp(int value) const;
    // Shows the value with leading zeros to this many digits ("05", "012").
    void setDigits(int digits) { digits_ = digits; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    QString textFromValue(int value) const override;

private:
    int low_;
    int high_;
    int stepLow_;
    int digits_ = 0;
};

} // namespace kit
