#include "territorial/shell/exchange/transfer_contents.h"

#include "dbf/table.h"
#include "kit/archive_error.h"
#include "kit/failure.h"
#include "kit/safe_unpack.h"

#include <QDir>
#include <QFileInfo>

namespace territorial::exchange {

TransferContents::Unpacked TransferContents::unpack(const kit::ProgramFolder& folder, const kit::Archiver& archiver,
    const QString& archiveFile, const QList<shared::CatalogueRow>& catalogue)
{
    folder.clearTmp();
    QStringList names;
    auto want = [&](const QString& name) {
        const QString lower = name.toLower();
        for (const QString& extension : {QStringLiteral(".dbf"), QStringLiteral(".fpt")}) {
            if (!names.contains(lower + extension))
                names.append(lower + extension);
        }
    };
    for (const shared::CatalogueRow& row : catalogue) {
        if (row.isTable())
            want(row.file_n);
    }
    want(QStringLiteral("all_org2"));
    want(QStringLiteral("serv"));
    want(QStringLiteral("serv_c"));
    // A full disk is no fault of the archive: it goes up with 7za's words and the archive's name.
    try {
        archiver.test(archiveFile);
    } catch (const kit::ArchiveError& e) {
        folder.clearTmp();
        if (kit::diskFull(e.message()))
            throw;
        return Unpacked::Damaged;
    }
    try {
        kit::SafeUnpack(archiver, QStringLiteral("tmp")).take(archiveFile, names, folder.tmp());
    } catch (const kit::ArchiveError& e) {
        folder.clearTmp();
        if (kit::diskFull(e.message()))
            throw;
        return Unpacked::Foreign;
    }
    return Unpacked::Taken;
}

std::optional<Identity> TransferContents::identity(const kit::ProgramFolder& folder)
{
    const QString path = table(folder, QStringLiteral("serv"));
    if (path.isEmpty())
        return std::nullopt;
    try {
        dbf::Table serv = dbf::Table::open(path);
        Identity identity;
        if (serv.first()) {
            identity.prg_n = serv.text(u"prg_n").trimmed();
            identity.ver = serv.text(u"ver").trimmed();
            if (serv.fieldIndex(u"inf1") >= 0)
                identity.inf1 = serv.text(u"inf1").trimmed();
        }
        return identity;
    } catch (const dbf::Error& e) {
        if (e.cause() == dbf::Error::Cause::System)
            throw; // not the archive's fault: told with the store's words
        return std::nullopt;
    }
}

QString TransferContents::table(const kit::ProgramFolder& folder, const QString& name)
{
    const QString path = QDir(folder.tmp()).filePath(name.toLower() + QStringLiteral(".dbf"));
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace territorial::exchange
