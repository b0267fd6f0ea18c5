/*
 * Sets up the shared integrity walk for this program and words its failures. run() hands the walk
 * the catalogue name and three message builders; the walk itself lives in the shared code.
 * missingFile and damagedFile need no walk, so the program's start uses the same two for its own
 * failures.
 */
#include "territorial/shell/integrity_check.h"

#include "territorial/shell/catalogue.h"

#include "shared/integrity_walk.h"

namespace territorial {

namespace {

const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

} // namespace

QStringList IntegrityCheck::missingFile(const QString& programPath)
{
    return {QStringLiteral("Нарушена целостность базы данных !"), QString(),
        QStringLiteral("Отсутствует файл: ") + programPath, QString(), restore};
}

QStringList IntegrityCheck::damagedFile(const QString& programPath, const QString& what)
{
    return {QStringLiteral("Нарушена целостность базы данных !"), QString(),
        QStringLiteral("Поврежден файл: ") + programPath, what, QString(), restore};
}

QStringList IntegrityCheck::run(const QString& dbfFolder)
{
    // The walk passes the catalogue row as well as the path; missingFile needs the path alone, so
    // a lambda drops the row, while damagedFile already fits.
    const shared::IntegrityWalk walk{
        .catalogue = catalogueName(),
        .ownPrefix = QStringLiteral("f_table"),
        .packEveryTable = false,
        .missingCatalogue =
            [] {
                return QStringList{QStringLiteral("Отсутствует  основной  файл   F_tableD.dbf  "), QStringLiteral(" "), restore};
            },
        .missingFile = [](const shared::CatalogueRow&, const QString& programPath) { return missingFile(programPath); },
        .damagedFile = &damagedFile,
    };
    return walk.run(dbfFolder);
}

} // namespace territorial
