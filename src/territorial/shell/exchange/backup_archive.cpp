#include "territorial/shell/exchange/backup_archive.h"

#include "territorial/shell/catalogue.h"

namespace territorial::exchange {

namespace {

shared::Backup::Texts texts()
{
    return {
        .notCreated = QStringLiteral("Резервная копия базы данных НЕ создана!"),
        .created = {QStringLiteral("Резервная копия базы данных успешно создана!")},
        .notPossible = QStringLiteral("Восстановление информации НЕВОЗМОЖНО! "),
        .missing = QStringLiteral("Отсутствует  резервная   копия."),
        .damaged = QStringLiteral("Резервная копия испорчена."),
        .foreign = QStringLiteral("Резервная копия не содержит таблиц программы."),
        .unchanged = QStringLiteral("Данные не изменены."),
        .restored = {QStringLiteral("Восстановление информации УСПЕШНО проведено!"), QString(),
            QStringLiteral("Программа закончила работу.")},
        .unchecked = QStringLiteral("Нарушена целостность базы данных: прежняя копия сохранена."),
    };
}

} // namespace

BackupArchive::BackupArchive(const kit::ProgramFolder& folder, const kit::Archiver& archiver)
    : backup_(folder, archiver, name(), catalogueName(), texts())
{
}

} // namespace territorial::exchange
