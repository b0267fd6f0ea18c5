// widen-tables <shipped dbf folder> <office dbf folder>
//
// A table of the office whose fields are narrower than the shipped table's of
// the same name is rebuilt in the shipped layout with every row: the new table
// is written beside the old one, its rows counted, and only then put in its
// place. A table holding a field the shipped one lacks, or of another type, is
// left as it is and named on stderr. Exit status 1 when a table that needed
// widening could not be widened.
#include "dbf/error.h"
#include "dbf/file_lookup.h"
#include "dbf/table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include <unistd.h>

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

enum class Verdict { Same, Wider, Foreign };

Verdict compare(const QList<dbf::Field>& shipped, const QList<dbf::Field>& office)
{
    Verdict verdict = Verdict::Same;
    for (const dbf::Field& o : office) {
        auto s = std::find_if(shipped.begin(), shipped.end(),
                              [&o](const dbf::Field& f) { return f.name.compare(o.name, Qt::CaseInsensitive) == 0; });
        if (s == shipped.end() || s->type != o.type || s->width < o.width || s->decimals < o.decimals)
            return Verdict::Foreign;
        if (s->width > o.width || s->decimals > o.decimals)
            verdict = Verdict::Wider;
    }
    return verdict;
}

bool synced(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) == 0;
}

bool renamed(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Rebuilds one table; false when it was left as it was.
bool widen(const QString& shippedPath, const QString& officePath)
{
    const QFileInfo office(officePath);
    const QString base = office.absolutePath() + QStringLiteral("/.") + office.completeBaseName() + QStringLiteral("_wide");
    const QString wide = base + QStringLiteral(".dbf");
    qint64 rows = 0;
    qint64 copied = 0;
    bool memo = false;
    {
        const dbf::Table shipped = dbf::Table::open(shippedPath);
        for (const dbf::Field& f : shipped.fields())
            memo = memo || f.type == 'M';
        shipped.createEmptyLike(wide);
        rows = dbf::Table::open(officePath).count();
        dbf::Table widened = dbf::Table::open(wide);
        copied = widened.appendFrom(officePath);
    }
    if (copied != rows) {
        err() << office.fileName() << ": " << copied << " of " << rows << " rows copied, left as it was\n";
        dbf::Table::remove(wide);
        return false;
    }
    // The widened files replace the office's the way the store's own rewrites
    // do: complete and synced under their pending names, the table's last, so
    // that the next open of the table (at once, here) puts the memo file in and
    // then the table. A crash at any step leaves the old table or the new one.
    const QString officeMemo = dbf::memoPathFor(officePath, u".fpt");
    if (!synced(wide) || (memo && !synced(base + QStringLiteral(".fpt")))
        || (memo && !renamed(base + QStringLiteral(".fpt"), officeMemo + QStringLiteral(".new~")))
        || !renamed(wide, officePath + QStringLiteral(".new~"))) {
        err() << office.fileName() << ": the widened table could not be put in place, left as it was\n";
        dbf::Table::remove(wide);
        QFile::remove(officeMemo + QStringLiteral(".new~"));
        return false;
    }
    dbf::Table::open(officePath).close();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: widen-tables <shipped dbf folder> <office dbf folder>\n";
        return 2;
    }
    int status = 0;
    const QDir shippedDir(args[1]);
    for (const QString& name : shippedDir.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files)) {
        const QString officePath = dbf::findFileIn(args[2], name);
        if (officePath.isEmpty() || !QFileInfo::exists(officePath))
            continue;
        try {
            const dbf::Table shipped = dbf::Table::open(shippedDir.filePath(name));
            Verdict verdict;
            {
                const dbf::Table office = dbf::Table::open(officePath);
                verdict = compare(shipped.fields(), office.fields());
            }
            if (verdict == Verdict::Foreign) {
                err() << name << ": not the shipped layout, left as it is\n";
            } else if (verdict == Verdict::Wider && !widen(shippedDir.filePath(name), officePath)) {
                status = 1;
            }
        } catch (const dbf::Error& e) {
            err() << name << ": " << e.message() << '\n';
            status = 1;
        }
    }
    return status;
}
