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
    const QString officeMemo = office.absolutePath() + u'/' + office.completeBaseName()
        + (office.suffix() == office.suffix().toUpper() ? QStringLiteral(".FPT") : QStringLiteral(".fpt"));
    dbf::Table::remove(officePath);
    QFile::rename(wide, officePath);
    if (memo)
        QFile::rename(base + QStringLiteral(".fpt"), officeMemo);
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
