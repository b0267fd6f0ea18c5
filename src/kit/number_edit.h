#pragma once

#include <QLineEdit>

namespace kit {

// A box for an N(width, decimals) value: shows nothing while the value is
// zero, rounds as the field stores it, takes only digits, a sign and a point,
// and selects its whole content when the cursor enters it.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    NumberEdit(int width, int decimals, QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    int decimals() const { return decimals_; }
    // Shows a value without the trailing zeros of its decimals ("0.006", not
    // "0.0060000000"), for fields of many decimals.
    void dropTrailingZeros() { trailingZeros_ = false; }

private:
    int width_;
    int decimals_;
    bool trailingZeros_ = true;
};

} // namespace kit
