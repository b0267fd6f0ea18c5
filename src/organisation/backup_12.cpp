#include "organisation/backup_12.h"

#include "organisation/catalogue.h"

namespace organisation {

namespace {

shared::Backup::Texts texts()
{
    const QString shown = QStringLiteral("archive\\Arch_12.7z");
    return {
        .notCreated = QStringLiteral("Резервная копия базы данных НЕ создана!"),
        .created = {QStringLiteral("Резервная копия базы данных с именем:"), QStringLiteral(" "), shown, QStringLiteral(" "),
            QStringLiteral("успешно создана!")},
        .notPossible = QStringLiteral("Восстановление информации НЕВОЗМОЖНО! "),
        .missing = QStringLiteral("Отсутствует  резервная   копия."),
        .damaged = QStringLiteral("Резервная копия испорчена."),
        .foreign = QStringLiteral("Резервная копия не содержит таблиц программы."),
        .unchanged = QStringLiteral("Данные не изменены."),
        .restored = {QStringLiteral("Восстановление информации из "), QString(), shown, QString(),
            QStringLiteral("УСПЕШНО проведено!")},
        .unchecked = {},
        .gap = QStringLiteral(" "),
    };
}

} // namespace

Backup12::Backup12(const kit::ProgramFolder& folder, const kit::Archiver& archiver)
    : backup_(folder, archiver, name(), catalogueName(), texts(), {.keepPrevious = false})
{
}

} // namespace organisation
