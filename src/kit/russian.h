#pragma once

class QApplication;

namespace kit {

// Qt's own texts (standard buttons, file dialogs, context menus) in Russian.
// Numbers keep the point as decimal separator. False when Qt's translation was
// not found.
bool installRussian(QApplication& app);

} // namespace kit
