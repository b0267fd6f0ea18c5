#pragma once

#include <functional>

class QStatusBar;

namespace dbf {
class Table;
}

namespace organisation {

struct State;
class OrgRegister;

// What the register opens of the later forms (forms hub, staff summary,
// checks) and the transfer archive; an empty hook leaves its button disabled.
// The register's open card table `common` is handed along.
struct RegisterHooks {
    using Hook = std::function<void(State&, OrgRegister&, dbf::Table& common)>;
    Hook openHub;     // "Ф о р м ы    отчетности"
    Hook transfer;    // "Создание файла передачи одной организации"
    Hook summary;     // "Сводная таблица доз облучения персонала"
    Hook checks;      // "Проверка   информации"
    QStatusBar* statusBar = nullptr;
};

} // namespace organisation
