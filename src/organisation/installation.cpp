#include "organisation/installation.h"

#include "organisation/catalogue.h"

#include "shared/base62.h"
#include "shared/staged_tables.h"

#include "kit/program_folder.h"

#include "dbf/table.h"

#include <algorithm>

namespace organisation {

QString Installation::code(const QString& subject, int department, int organisation)
{
    return subject + shared::wrk1062(1000 * department + organisation);
}

int Installation::department(const QString& installationCode)
{
    return shared::wrk6210(installationCode.right(3)).toInt() / 1000;
}

int Installation::organisationNumber(const QString& installationCode)
{
    return shared::wrk6210(installationCode.right(3)).toInt() % 1000;
}

QString Installation::registrationNumber(const QString& installationCode, const QString& separator)
{
    const QString digits = shared::wrk6210(installationCode.right(3)); // "0" + two + three
    return installationCode.left(2) + separator + digits.mid(1, 2) + u'-' + digits.mid(3, 3);
}

QList<Installation::Subject> Installation::subjects(const QString& dbfFolder)
{
    dbf::Table srf = catalogueOf(dbfFolder).openTable(u"srf");
    QList<Subject> out;
    for (bool ok = srf.first(); ok; ok = srf.next())
        out.append({srf.trimmedText(u"ind_t"), srf.trimmedText(u"name_t")});
    return out;
}

void Installation::a_Start(State& state, const QString& dbfFolder, const ChooseSubject& reg_st1,
    const ChooseNumbers& reg_st2)
{
    dbf::Table serv_c = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"serv_c"));
    if (!serv_c.first())
        serv_c.appendBlank();
    state.gccodpr = serv_c.text(u"cod").trimmed();
    if (!state.gccodpr.isEmpty()) {
        state.gccodt = state.gccodpr.left(2);
        state.name_ter = serv_c.text(u"region").trimmed();
        return;
    }
    const QList<Subject> list = subjects(dbfFolder);
    state.gccodt = QStringLiteral("00");
    state.coddist = 0;
    state.codorg = 1;
    state.name_ter.clear();
    reg_st1(list, state);
    reg_st2(state);
    state.gccodpr = code(state.gccodt, std::clamp(state.coddist, 0, 99), std::clamp(state.codorg, 1, 999));
    serv_c.setValue(u"cod", state.gccodpr);
    serv_c.setValue(u"region", state.name_ter);
}

void Installation::recode(const kit::ProgramFolder& folder, const QString& newCode, const QString& region)
{
    const shared::Catalogue catalogue = catalogueOf(folder.dbf());
    shared::StagedTables staged(folder, u"dbf", u"tmp/stage");
    for (const shared::CatalogueRow& row : catalogue.rows()) {
        if (!row.del_o || !row.isTable())
            continue;
        // The copy keeps its deleted rows as they are: the next start packs them away.
        dbf::Table t = dbf::Table::open(staged.stage(row.file_n));
        for (bool ok = t.first(); ok; ok = t.next()) {
            const QString cod = t.text(u"cod").trimmed();
            if (!cod.isEmpty())
                t.setValue(u"cod", newCode + cod.right(7));
        }
        t.close();
    }
    dbf::Table serv_c = dbf::Table::open(staged.stage(QStringLiteral("serv_c")));
    if (!serv_c.first())
        serv_c.appendBlank();
    serv_c.setValue(u"cod", newCode);
    serv_c.setValue(u"region", region.trimmed());
    serv_c.close();
    staged.commit();
}

} // namespace organisation
