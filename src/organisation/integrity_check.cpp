#include "organisation/integrity_check.h"

#include "organisation/catalogue.h"

#include "shared/integrity_walk.h"
#include "shared/message_boxes.h"

namespace organisation {

namespace {

const QString restore = QStringLiteral("Необходимо провести операцию ВОССТАНОВЛЕНИЯ");

} // namespace

QStringList IntegrityCheck::missingTable(const QString& programPath)
{
    return {QStringLiteral("Нарушена целостность базы данных!"), QString(),
        QStringLiteral("Отсутствует файл: ") + programPath, QString(), restore};
}

QStringList IntegrityCheck::missingFile(const QString& programPath)
{
    return {QStringLiteral("Нарушена целостность структуры данных!"), QString(),
        QStringLiteral("Отсутствует файл: ") + programPath, QString(),
        QStringLiteral("Необходимо ПЕРЕУСТАНОВИТЬ программу")};
}

QStringList IntegrityCheck::damagedFile(const QString& programPath, const QString& what)
{
    return {QStringLiteral("Нарушена целостность базы данных!"), QString(),
        QStringLiteral("Поврежден файл: ") + programPath, what, QString(), restore};
}

QStringList IntegrityCheck::run(const QString& dbfFolder)
{
    const shared::IntegrityWalk walk{
        .catalogue = catalogueName(),
        .ownPrefix = QStringLiteral("f_tab12"),
        .packEveryTable = true,
        .missingCatalogue =
            [] {
                return QStringList{QStringLiteral("Отсутствует файл F_tab12.dbf"), QStringLiteral(" "), restore};
            },
        .missingFile =
            [](const shared::CatalogueRow& row, const QString& programPath) {
                return row.file_e.startsWith(u"dbf", Qt::CaseInsensitive) ? missingTable(programPath)
                                                                          : missingFile(programPath);
            },
        .damagedFile = &damagedFile,
    };
    return walk.run(dbfFolder);
}

void IntegrityCheck::a_Init(State& state, const QString& dbfFolder, const QStringList& startFailure)
{
    state.idate = QDate::currentDate();
    state.gncurryear = state.idate.year();
    state.gm3 = false;
    state.gm11 = false;
    const QStringList failure = startFailure.isEmpty() ? run(dbfFolder) : startFailure;
    if (!failure.isEmpty()) {
        shared::sayOkLines(failure);
        state.gm3 = true;
        state.gm11 = true;
    }
}

} // namespace organisation
