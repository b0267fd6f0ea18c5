#pragma once

#include <QStringList>

class QComboBox;
class QLabel;
class QSpinBox;
class QWidget;

namespace kit {

// A label that is the buddy of its input (its access key moves there).
QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent);
// A spinner limited to a range.
QSpinBox* makeSpinner(int minimum, int maximum, QWidget* parent);
// A combo box that offers a list and also takes any typed text.
QComboBox* makeTypedCombo(const QStringList& items, QWidget* parent);

} // namespace kit
