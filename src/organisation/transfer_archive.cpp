#include "organisation/transfer_archive.h"

#include "organisation/catalogue.h"

#include "dbf/key_range.h"
#include "dbf/table.h"

#include "kit/archive_error.h"
#include "kit/file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace organisation {

TransferArchive::TransferArchive(kit::ProgramFolder folder, kit::Archiver archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

QString TransferArchive::offeredName(const QString& year, const QString& cod)
{
    return QStringLiteral("archive/F1") + year.right(2) + u'_' + cod.mid(5, 1) + cod.right(2) + QStringLiteral(".7z");
}

QStringList TransferArchive::extract(const QString& year, const QString& cod) const
{
    folder_.clearTmp();
    const QDir tmp(folder_.tmp());
    const shared::Catalogue catalogue = catalogueOf(folder_.dbf());
    QStringList written;
    for (const shared::CatalogueRow& row : catalogue.rows()) {
        if (!row.exp_o || !row.isTable() || row.named(u"all_org2"))
            continue;
        dbf::Table source = catalogue.openTable(row.file_n);
        const QString extract = tmp.filePath(row.file_n + QStringLiteral(".dbf"));
        qint64 rows = 0;
        if (row.file_i.startsWith(QStringLiteral("year+cod"), Qt::CaseInsensitive)) {
            // Sought, not scanned: the key's year and code padded to their widths match whole values only.
            source.createEmptyLike(extract);
            dbf::Table out = dbf::Table::open(extract);
            dbf::KeyRange::ofParts(source, {year, cod}).forEach([&](dbf::Table& t) {
                if (t.trimmedText(u"cod") == cod) {
                    out.append(t.record());
                    ++rows;
                }
            });
        } else {
            source.setOrder(-1);
            rows = source.selectInto(extract, [&](const dbf::Table& t) {
                return t.trimmedText(u"year") == year && t.trimmedText(u"cod") == cod;
            });
        }
        if (rows == 0)
            dbf::Table::remove(extract);
        else
            written.append(row.file_n);
    }
    folder_.copyFile(u"dbf/serv.dbf", u"tmp/serv.dbf");
    folder_.copyFile(u"dbf/serv_c.dbf", u"tmp/serv_c.dbf");
    return written;
}

void TransferArchive::write(const QString& file) const
{
    const QFileInfo target(file);
    QString name = target.fileName();
    // 7za reads * and ? in the name of an archive it tests as a pattern: such a
    // name is written under a plain one beside it and renamed when whole.
    if (name.contains(u'*') || name.contains(u'?')) {
        name.replace(u'*', u'_').replace(u'?', u'_');
        const QString plain = target.absoluteDir().filePath(name + QStringLiteral(".part"));
        archiver_.pack(plain, {QStringLiteral("tmp/*.dbf")}, kit::PackCheck::Test);
        if (!kit::FileFaults::rename(plain, target.absoluteFilePath())) {
            kit::FileFaults::remove(plain);
            throw kit::ArchiveError(file, QStringLiteral("не удалось записать архив"));
        }
    } else {
        archiver_.pack(target.absoluteFilePath(), {QStringLiteral("tmp/*.dbf")}, kit::PackCheck::Test);
    }
    // The archive is whole in its place: what stays in tmp is emptied by the next operation.
    folder_.tryClearTmp();
}

} // namespace organisation
