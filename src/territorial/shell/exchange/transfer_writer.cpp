#include "territorial/shell/exchange/transfer_writer.h"

#include "dbf/table.h"
#include "shared/outcome.h"
#include "territorial/shell/catalogue.h"
#include "territorial/shell/exchange/register_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace territorial::exchange {

using shared::Outcome;

TransferWriter::TransferWriter(kit::ProgramFolder folder, kit::Archiver archiver)
    : folder_(std::move(folder))
    , archiver_(std::move(archiver))
{
}

QString TransferWriter::write(const std::function<bool(const dbf::Table&)>& belongs, dbf::Table& all_org2,
    QStringView inf1, const QString& archiveName) const
{
    folder_.clearTmp();
    const QDir tmp(folder_.tmp());
    const QString dbfFolder = folder_.dbf();

    for (const shared::CatalogueRow& row : readCatalogue(dbfFolder)) {
        if (!row.exp_o || !row.isTable() || row.named(u"all_org2"))
            continue;
        dbf::Table source = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, row.file_n));
        const QString extract = tmp.filePath(row.file_n + QStringLiteral(".dbf"));
        if (source.selectInto(extract, belongs) == 0)
            dbf::Table::remove(extract);
    }

    RegisterRows::copy(all_org2, belongs, tmp.filePath(QStringLiteral("All_Org2.dbf")));

    {
        dbf::Table serv = dbf::Table::open(shared::Catalogue::tableFile(dbfFolder, u"serv"));
        if (!serv.first())
            serv.appendBlank();
        serv.setValue(u"inf1", inf1.toString());
    }
    folder_.copyFile(u"dbf/serv.dbf", u"tmp/serv.dbf");
    folder_.copyFile(u"dbf/serv_c.dbf", u"tmp/serv_c.dbf");

    folder_.ensureFolder(u"archive");
    archiver_.pack(folder_.path(archiveName), {QStringLiteral("tmp/*.dbf"), QStringLiteral("tmp/*.fpt")}, kit::PackCheck::Test);
    folder_.clearTmp();
    return archiveName;
}

Outcome TransferWriter::writePassport(const PassportKey& key, dbf::Table& all_org2) const
{
    const QString head = QStringLiteral("Файл передачи информации НЕ создан!");
    if (!key.wellFormed())
        return Outcome::failure({head, QString(), QStringLiteral("Неверный код паспорта: ") + key.text()});
    return Outcome::of(folder_, head, [&] {
        // The row test captures key by reference, which is enough because write finishes before
        // this call returns.
        const QString name = write([&](const dbf::Table& t) { return key.holds(t); }, all_org2, u"0",
            passportArchiveName(u"p", key));
        return Outcome::success({QStringLiteral("Файл передачи информации с именем:"), QString(),
            QDir::toNativeSeparators(name), QString(), QStringLiteral("успешно создан!")});
    });
}

Outcome TransferWriter::writeYear(const QString& year, dbf::Table& all_org2) const
{
    const QString head = QStringLiteral("Файл передачи информации НЕ создан!");
    // The year is joined to a fixed filler code so that it goes through the same wellFormed test
    // as a passport key. It must pass before it becomes part of the archive's file name.
    if (!PassportKey{year, QStringLiteral("00000cp00000")}.wellFormed())
        return Outcome::failure({head, QString(), QStringLiteral("Неверный год: ") + year});
    return Outcome::of(folder_, head, [&] {
        // Rows are compared by their trimmed year, so the year 2005 gives archive/pc_2005.7z. The
        // mark "1" is what makes importPassport refuse such an archive.
        const QString name = write([&](const dbf::Table& t) { return t.text(u"year").trimmed() == year; }, all_org2,
            u"1", QStringLiteral("archive/pc_") + year + QStringLiteral(".7z"));
        return Outcome::success({QStringLiteral("Файл передачи информации от всех организаций с именем:"), QString(),
            QDir::toNativeSeparators(name), QString(), QStringLiteral("за ") + year + QStringLiteral(" год успешно создан!")});
    });
}

} // namespace territorial::exchange
