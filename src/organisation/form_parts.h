#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace kit {
class NumberEdit;
}

namespace organisation {

// The read-only heading line (name_w1) at the top of an organisation-year's form.
QLineEdit* headingLine(const QString& name_w1, QWidget* parent);

// A read-only box of a figure of a totals table, empty at zero, `decimals`
// shown, wide enough for `width` characters; named for screen readers.
kit::NumberEdit* figureBox(const QString& objectName, double value, int width, int decimals, const QString& spoken,
                           QWidget* parent);

} // namespace organisation
