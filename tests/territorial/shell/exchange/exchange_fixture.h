#pragma once

#include "dbf/table.h"
#include "qt_printers.h"
#include "kit/archiver.h"
#include "kit/program_folder.h"
#include "shared/outcome.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace exchange_test {

using shared::Outcome;

// A territorial program folder laid out in a temporary folder: the catalogue,
// the identity records, the register, the card with its memo, the staff tables
// and the error lists, each with the fields the archive operations use.
class Installation {
public:
    explicit Installation(const QString& code = QStringLiteral("05bXW"));

    QString root() const { return dir_.path(); }
    QString dbf() const { return root() + QStringLiteral("/dbf"); }
    QString tmp() const { return root() + QStringLiteral("/tmp"); }
    QString file(const QString& relative) const { return root() + u'/' + relative; }
    kit::ProgramFolder folder() const { return kit::ProgramFolder(root()); }
    kit::Archiver archiver() const { return kit::Archiver(folder()); }

    // A passport: its register row and its card.
    void addPassport(const QString& year, const QString& cod, const QString& s_name, const QString& okpo = {},
        const QString& p_8 = {});
    // A staff member, with a profession row when `cod_f` is given.
    void addStaff(const QString& year, const QString& cod, const QString& num, const QString& name,
        const QString& num_ins, const QString* cod_f = nullptr);

    // Every file of dbf with its bytes, to compare a folder before and after.
    QMap<QString, QByteArray> snapshot() const;
    // Names of what is left in tmp.
    QStringList tmpEntries() const;

    // Rows of a table of dbf (or of any path), each as its trimmed texts.
    static QList<QVariantMap> rows(const QString& table);
    QList<QVariantMap> rowsOf(const QString& name) const { return rows(dbf() + u'/' + name + QStringLiteral(".dbf")); }

    static QList<dbf::Field> commonFields();
    static QList<dbf::Field> personFields();
    static QList<dbf::Field> pers1Fields();
    static QList<dbf::Field> registerFields();
    static QList<dbf::Field> servFields();

private:
    QTemporaryDir dir_;
};

// Runs an operation that must be refused with `lines` and leave dbf byte for
// byte as it was and tmp empty.
template <typename Run>
void expectRefusal(const Installation& site, const QStringList& lines, Run&& run)
{
    const auto before = site.snapshot();
    const auto outcome = run();
    EXPECT_EQ(outcome.kind, Outcome::Kind::Refused);
    EXPECT_EQ(outcome.lines, lines);
    EXPECT_EQ(site.snapshot(), before);
    EXPECT_TRUE(site.tmpEntries().isEmpty()) << site.tmpEntries().join(u' ').toStdString();
}

// A row of named values.
QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values);

// Writes a 7z archive holding `entries` (stored path -> bytes; "link:<target>"
// makes a symbolic link) with 7za.
void makeArchive(const QString& archive, const QMap<QString, QByteArray>& entries);
// The same as an ARJ archive.
void makeArj(const QString& archive, const QMap<QString, QByteArray>& entries);
// The stored paths of a 7z archive, sorted.
QStringList archiveEntries(const QString& archive);
// The bytes of one entry.
QByteArray archiveEntry(const QString& archive, const QString& entry);
// Takes the files `names` of an archive's `folder` into `into`, as a reader would.
void takeFromArchive(const QString& archive, const QString& folder, const QStringList& names, const QString& into);

// 7za as the site finds it, written to `file`, but its unpack finds the disk full.
kit::Archiver diskFullArchiver(const Installation& site, const QString& file);

QByteArray fileBytes(const QString& path);
// A table file made in a scratch folder, as bytes (with its memo file when it has one).
struct TableFiles {
    QByteArray dbf;
    QByteArray fpt;
};
TableFiles tableBytes(const QList<dbf::Field>& fields, const QList<QVariantMap>& rows);

} // namespace exchange_test
