/*
 * Gives each menu operation a placeholder that only shows a message naming the entry and saying it
 * is unavailable in this version. A slot is an ordinary function value, so assigning another
 * function replaces the placeholder.
 */
#include "territorial/shell/operations.h"

#include "shared/message_boxes.h"

namespace territorial {

Operations::Operation Operations::notYet(const QString& entry)
{
    // The text is captured by value because the returned function outlives the reference.
    // simplified() reduces the double spaces of a caption to single ones.
    return [entry](Program&) {
        shared::SayOk(QStringLiteral("\"") + entry.simplified() + QStringLiteral("\""), QStringLiteral(" "),
            QStringLiteral("Эта операция в данной версии программы пока недоступна"));
    };
}

Operations defaultOperations()
{
    Operations ops;
    ops.Arch_DoT = Operations::notYet(QStringLiteral("Создание  резервной  копии"));
    ops.Arch_ReT = Operations::notYet(QStringLiteral("Восстановление  данных"));
    ops.Br_PspTO = Operations::notYet(QStringLiteral("Работа с отчетными формами организаций"));
    ops.New_PsTO = Operations::notYet(QStringLiteral("Ввод новой организации (предприятия)"));
    ops.Tst_Info = Operations::notYet(QStringLiteral("Проверка информации от организации"));
    ops.In_PspCO = Operations::notYet(QStringLiteral("Прием информации от организации"));
    return ops;
}

} // namespace territorial
