#pragma once

#include <QString>

#include <functional>

class QMainWindow;
class QMenu;
class QMenuBar;

namespace kit {

// The program's menu bar emptied for a new pass (the pads of the previous pass
// go with their entries); a highlighted pad or entry shows its message in the
// status bar.
QMenuBar* freshMenuBar(QMainWindow& window, const QString& objectName);
// A pad; greyed when not offered.
QMenu* addPad(QMenuBar* bar, const QString& objectName, const QString& prompt, const QString& status, bool offered);
// An entry whose choice runs `run` (the program passes its action through its guard).
void addEntry(QMenu* menu, const QString& objectName, const QString& text, const QString& status, bool offered,
    std::function<void()> run);

} // namespace kit
