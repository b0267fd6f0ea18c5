#pragma once

#include <QPushButton>

namespace territorial {

// The exit button: its caption spelt with blanks between the letters ("В ы х о д",
// the number of blanks varies by form) and the letter х as its access key.
QPushButton* exitButton(const QString& spacedCaption, QWidget* parent);

} // namespace territorial
