#pragma once

#include <QStringList>

class QComboBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QWidget;

namespace kit {

// Every input of a form has a name a screen reader reads out. It is the text of
// the input's label, so inputs are labelled only through these helpers.

// A label's text as it is read: without the access-key mark ("&&" is a plain
// '&') and without a trailing colon or blanks.
QString spokenText(const QString& labelText);
// Names an input that has no label of its own by the text the user reads beside it.
void nameInput(QWidget* input, const QString& text);
// A label that is the buddy of its input (its access key moves there) and names it.
QLabel* labelFor(const QString& text, QWidget* input, QWidget* parent);
// A row of a form layout: the label (through labelFor) and its input.
void addLabelledRow(QFormLayout* form, const QString& text, QWidget* input);

// Sizes a one-line box for a field of that many characters in its own font,
// Cyrillic text taken as the measure; a wider field gets the box of
// kWidestBox characters and scrolls.
inline constexpr int kWidestBox = 60;
void sizeForField(QWidget* box, int characters);

// A spinner limited to a range.
QSpinBox* makeSpinner(int minimum, int maximum, QWidget* parent);
// A combo box that offers a list and also takes any typed text.
QComboBox* makeTypedCombo(const QStringList& items, QWidget* parent);

} // namespace kit
