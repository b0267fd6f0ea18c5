#include "organisation/correction.h"

#include "organisation/catalogue.h"

#include "shared/file_swap.h"
#include "shared/journal.h"
#include "shared/message_boxes.h"

#include "kit/program_folder.h"
#include "kit/work_form.h"

#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace organisation {

namespace {

// One live table under correction: the rows that stay, by record number.
struct Cleaned {
    QString name;
    QString workName; // the copy's file in tmp
    qint64 before = 0;
    QSet<qint64> kept;
    bool replaced() const { return before != kept.size(); }
};

dbf::Table openPacked(const QString& dbfDir, QStringView name)
{
    dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, name));
    // What the store repaired in memory is not the table: written back, it would
    // replace the rows a restore could still bring back.
    if (!t.warnings().isEmpty())
        throw dbf::Error(t.path(), t.warnings().join(QStringLiteral("; ")));
    if (t.recordCount() != t.count())
        t.pack();
    return t;
}

QString key(const dbf::Table& t, bool withNum)
{
    QString k = t.text(u"year") + t.text(u"cod");
    if (withNum)
        k += t.text(u"num");
    return k;
}

bool validCode(const dbf::Table& t) { return t.text(u"cod").trimmed().size() >= 12; }

// Walks the table in stored order: the first row of each key is offered to
// `keep` when valid, and marked deleted in the live table when not.
template <typename Valid, typename Keep>
void walk(dbf::Table& t, Cleaned& c, bool withNum, Valid valid, Keep keep)
{
    c.before = t.count();
    QSet<QString> seen;
    QList<qint64> invalid;
    for (bool ok = t.first(); ok; ok = t.next()) {
        const QString k = key(t, withNum);
        if (seen.contains(k))
            continue;
        seen.insert(k);
        if (!valid(t))
            invalid.append(t.recno());
        else if (keep(t, k))
            c.kept.insert(t.recno());
    }
    for (qint64 recno : std::as_const(invalid)) {
        t.goTo(recno);
        t.deleteRow();
    }
}

} // namespace

bool correctDatabase(const kit::ProgramFolder& folder)
{
    shared::Journal::refuseWhileFound(folder); // before the first pack
    const QString dbfDir = folder.dbf();
    Cleaned reg{QStringLiteral("all_org2"), QStringLiteral("all_o")};
    Cleaned card{QStringLiteral("common"), QStringLiteral("com_o")};
    Cleaned staff{QStringLiteral("person"), QStringLiteral("Pers_o")};
    Cleaned prof{QStringLiteral("pers_1"), QStringLiteral("Pers_1o")};
    QSet<QString> registered;
    QSet<QString> listedStaff;
    QList<shared::FileSwap::Move> moves;

    // The work copy of a table that lost rows, written before the table closes.
    const auto writeCopy = [&](dbf::Table& t, const Cleaned& c) {
        if (!c.replaced())
            return;
        const QString work = folder.tmp() + u'/' + c.workName + QStringLiteral(".dbf");
        const QSet<qint64>& kept = c.kept;
        t.selectInto(work, [&kept](const dbf::Table& r) { return kept.contains(r.recno()); });
        moves.append({work, shared::Catalogue::tableFile(dbfDir, c.name)});
    };
    const auto always = [](const dbf::Table&) { return true; };
    {
        dbf::Table t = openPacked(dbfDir, reg.name);
        walk(t, reg, false,
            [](const dbf::Table& r) {
                return !r.text(u"s_name").trimmed().isEmpty() && !r.text(u"year").trimmed().isEmpty() && validCode(r);
            },
            [&registered](const dbf::Table&, const QString& k) {
                registered.insert(k);
                return true;
            });
        writeCopy(t, reg);
        if (t.recordCount() != t.count())
            t.pack(); // its invalid rows are gone whatever happens later
    }
    {
        dbf::Table t = openPacked(dbfDir, card.name);
        walk(t, card, false, [](const dbf::Table& r) { return !r.text(u"year").trimmed().isEmpty() && validCode(r); },
            [&registered](const dbf::Table&, const QString& k) { return registered.contains(k); });
        writeCopy(t, card);
    }
    {
        dbf::Table t = openPacked(dbfDir, staff.name);
        walk(t, staff, true, always, [&](const dbf::Table& r, const QString& k) {
            if (!registered.contains(key(r, false)))
                return false;
            listedStaff.insert(k);
            return true;
        });
        writeCopy(t, staff);
    }
    {
        dbf::Table t = openPacked(dbfDir, prof.name);
        walk(t, prof, true, always, [&listedStaff](const dbf::Table&, const QString& k) { return listedStaff.contains(k); });
        writeCopy(t, prof);
    }
    if (moves.isEmpty())
        return false;
    shared::FileSwap::replace(folder, moves, QStringLiteral("Корректировка базы данных"));

    // The correction is made: an index that cannot be written now is stale, and
    // the store rebuilds it at the table's next open.
    try {
        const shared::Catalogue catalogue = catalogueOf(dbfDir);
        for (const Cleaned* c : {&reg, &card, &staff, &prof}) {
            if (!c->replaced())
                continue;
            if (const shared::CatalogueRow* row = catalogue.find(c->name); row && row->hasKey())
                catalogue.rebuildIndex(*row);
            if (c == &staff) {
                dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(dbfDir, c->name));
                shared::openWithFreshIndex(t, dbfDir + QStringLiteral("/Person2.idx"), QStringLiteral("year+name"));
                t.close();
            }
        }
    } catch (const dbf::Error&) {
    }
    return true;
}

void Corr_O1(const kit::ProgramFolder& folder, bool startCheckFailed, QWidget* parent)
{
    if (!shared::SayYN(u"Провести коррекцию информации в базе данных?"))
        return;
    // Refused as the backup is: the tables the check refused, or the journal's,
    // must stay as they are until a restore or the next start deals with them.
    const QStringList head{QStringLiteral("Коррекция информации НЕВОЗМОЖНА!"), QStringLiteral(" ")};
    if (shared::Journal::foundIn(folder)) {
        shared::sayOkLines(head + shared::Journal::standingLines(folder));
        return;
    }
    if (startCheckFailed) {
        shared::sayOkLines(head
            + QStringList{QStringLiteral("Не пройдена проверка целостности базы данных при запуске программы."),
                QStringLiteral("Данные не изменены.")});
        return;
    }
    folder.clearTmp();
    bool replaced = false;
    bool done = false;
    kit::WorkForm form(QStringLiteral("a_CorO1"), QStringLiteral("Коррекция информации в объектовом банке данных"),
        {QStringLiteral("Пожалуйста,  подождите!")},
        [&] {
            replaced = correctDatabase(folder);
            done = true;
        },
        parent);
    form.exec();
    folder.tryClearTmp();
    if (!done)
        return; // the guard has told what stopped it
    if (replaced)
        shared::SayOk(u"Проведена коррекция базы данных!");
    else
        shared::SayOk(u"Коррекция базы данных не требуется!");
}

void wrk08(const kit::ProgramFolder& folder)
{
    dbf::Table t = dbf::Table::open(folder.path(u"wrk\\f_f.dbf"));
    int position = 0;
    for (bool ok = t.first(); ok; ok = t.next()) {
        ++position;
        t.setValue(u"nom", QStringLiteral("%1").arg(position % 100, 2, 10, QChar(u'0')));
    }
    t.close();
}

void wrk01(const kit::ProgramFolder& folder)
{
    dbf::Table t = dbf::Table::open(shared::Catalogue::tableFile(folder.dbf(), u"person"));
    for (bool ok = t.first(); ok; ok = t.next())
        t.setValue(u"int_gr", 0);
    t.close();
}

} // namespace organisation
